#include "engine/backends/sdl/SdlImageLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/ImageHeaderLoader.h"
#include "engine/backends/sdl/SdlImageFile.h"
#include "engine/render/Texture.h"

namespace Engine {

SdlImageLoader::SdlImageLoader(float svgScale) : _svgScale(std::max(svgScale, 1.0f)) {}

LoadedImage SdlImageLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ImageHeaderLoader::ReadInfo(file);
    int width = info.width;
    int height = info.height;
    float scale = 1;
    if (info.format == ImageFileInfo::Format::Svg) {
        width = static_cast<int>(std::ceil(static_cast<float>(info.width) * _svgScale));
        height = static_cast<int>(std::ceil(static_cast<float>(info.height) * _svgScale));
        scale = static_cast<float>(width) / static_cast<float>(info.width);
    }
    auto texture = Texture::Create(width, height, file.stem().string());
    texture->SetSource(std::make_shared<SdlImageFile>(file, info));
    return {std::move(texture), scale};
}

}  // namespace Engine
