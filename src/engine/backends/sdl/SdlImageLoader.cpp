#include "engine/backends/sdl/SdlImageLoader.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/ImageHeaderLoader.h"
#include "engine/backends/sdl/SdlImageFile.h"
#include "engine/render/Texture.h"

namespace Engine {

SdlImageLoader::SdlImageLoader(float svgScale, const std::filesystem::path& rasterCache)
    : _svgScale(std::max(svgScale, 1.0f)),
      _rasterCache(rasterCache.empty() ? nullptr : std::make_shared<RasterCache>(rasterCache)) {}

LoadedImage SdlImageLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ImageHeaderLoader::ReadInfo(file);
    auto [width, height, scale] = info.SizeAt(_svgScale);
    auto texture = Texture::Create(width, height, file.stem().string());
    texture->SetSource(std::make_shared<SdlImageFile>(file, info, _rasterCache));
    return {std::move(texture), scale};
}

}  // namespace Engine
