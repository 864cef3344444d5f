#include "engine/assets/ImageHeaderLoader.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Enough for a PNG header and for the root element of any SVG written by hand or by an editor.
constexpr std::streamsize kHeaderBytes = 64 * 1024;
}  // namespace

ImageFileInfo ImageHeaderLoader::ReadInfo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(file.string() + ": cannot be read");
    // Only as much as the file holds: sprites are small, and a whole buffer for each would be filled
    // with zeros first.
    in.seekg(0, std::ios::end);
    std::streamsize length =
        std::min<std::streamsize>(std::max<std::streamsize>(in.tellg(), 0), kHeaderBytes);
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<size_t>(length), '\0');
    in.read(bytes.data(), length);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ImageFileInfo::Read(bytes, file.string());
}

LoadedImage ImageHeaderLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ReadInfo(file);
    return {Texture::Create(info.width, info.height, file.stem().string()), 1};
}

}  // namespace Engine
