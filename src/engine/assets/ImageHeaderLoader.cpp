#include "engine/assets/ImageHeaderLoader.h"

#include <algorithm>
#include <string>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Enough for a PNG header and for the root element of any SVG written by hand or by an editor.
constexpr size_t kHeaderBytes = 64 * 1024;
}  // namespace

ImageFileInfo ImageHeaderLoader::ReadInfo(const std::filesystem::path& file) {
    RegularFile in = OpenToRead(file);
    // Only as much as the file holds: sprites are small, and a whole buffer for each would be filled
    // with zeros first.
    std::string bytes(static_cast<size_t>(std::min<uintmax_t>(in.Size(), kHeaderBytes)), '\0');
    size_t got = 0;
    if (!in.ReadFully(bytes.data(), bytes.size(), got))
        throw LoadError(file.string() + ": cannot be read");
    bytes.resize(got);
    return ImageFileInfo::Read(bytes, file.string());
}

LoadedImage ImageHeaderLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ReadInfo(file);
    return {Texture::Create(info.width, info.height, file.stem().string()), 1};
}

}  // namespace Engine
