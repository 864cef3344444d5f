#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageLoader.h"
#include "engine/assets/RasterCache.h"

namespace Engine {

/// Measures PNG and SVG files and makes textures decoded (SVG by SDL_image, PNG by libpng) only once they are
/// drawn or their pixels read (see SdlImageFile), so start-up reads no more than the files' first bytes. SVG
/// textures measure their design size times `svgScale`, so vector art read as pixels stays sharp on dense
/// screens; PNGs keep their pixels.
class SdlImageLoader final : public ImageLoader {
public:
    /// With a `rasterCache` folder, rasterised vector art is kept there between runs.
    explicit SdlImageLoader(float svgScale = 1, const std::filesystem::path& rasterCache = {});

    LoadedImage Load(const std::filesystem::path& file) override;
    float SvgScale() const { return _svgScale; }
    /// What rasterises the vector art, version included: kept pictures are found by it too.
    static std::string Rasteriser();

private:
    float _svgScale;
    std::shared_ptr<const RasterCache> _rasterCache;
};

}  // namespace Engine
