/*
 * Makes a texture from an image's measurements alone: the size comes from the header, and an
 * SdlImageFile is attached to decode the pixels when they are asked for. Files loaded here share
 * one raster cache, made only when a folder was given and labelled with the rasteriser's version.
 */
#include "engine/backends/sdl/SdlImageLoader.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/ImageHeaderLoader.h"
#include "engine/backends/sdl/SdlImageFile.h"
#include "engine/render/Texture.h"

namespace Engine {

std::string SdlImageLoader::Rasteriser() {
    // The headers' version is the linked one: SDL_image's rasteriser is linked in from its archive.
    return "SDL_image " + std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." +
           std::to_string(SDL_IMAGE_MINOR_VERSION) + "." + std::to_string(SDL_IMAGE_PATCHLEVEL);
}

// A scale below 1 counts as 1: 0.5 still measures SVGs at their design size.
SdlImageLoader::SdlImageLoader(float svgScale, const std::filesystem::path& rasterCache)
    : _svgScale(std::max(svgScale, 1.0f)),
      _rasterCache(rasterCache.empty() ? nullptr : std::make_shared<RasterCache>(rasterCache, Rasteriser())) {
}

LoadedImage SdlImageLoader::Load(const std::filesystem::path& file) {
    ImageFileInfo info = ImageHeaderLoader::ReadInfo(file);
    auto [width, height, scale] = info.SizeAt(_svgScale);
    auto texture = Texture::Create(width, height, file.stem().string());
    texture->SetSource(std::make_shared<SdlImageFile>(file, info, _rasterCache));
    return {std::move(texture), scale};
}

}  // namespace Engine
