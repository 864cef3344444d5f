#include "engine/assets/ImageHeaderLoader.h"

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
    std::string bytes(static_cast<size_t>(kHeaderBytes), '\0');
    in.read(bytes.data(), kHeaderBytes);
    bytes.resize(static_cast<size_t>(in.gcount()));
    return ImageFileInfo::Read(bytes, file.string());
}

LoadedImage ImageHeaderLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ReadInfo(file);
    return {Texture::Create(info.width, info.height, file.stem().string()), 1};
}

}  // namespace Engine
