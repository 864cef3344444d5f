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
    auto [width, height, scale] = info.SizeAt(_svgScale);
    auto texture = Texture::Create(width, height, file.stem().string());
    texture->SetSource(std::make_shared<SdlImageFile>(file, info));
    return {std::move(texture), scale};
}

}  // namespace Engine
