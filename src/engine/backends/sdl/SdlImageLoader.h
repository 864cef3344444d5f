#pragma once

#include "engine/assets/ImageLoader.h"

namespace Engine {

/// Decodes PNG and SVG files with SDL_image into textures with pixels. SVGs are rasterised at their
/// design size times `svgScale`, so vector art stays sharp on dense screens; PNGs keep their pixels.
class SdlImageLoader final : public ImageLoader {
public:
    explicit SdlImageLoader(float svgScale = 1);

    LoadedImage Load(const std::filesystem::path& file) override;
    float SvgScale() const { return _svgScale; }

private:
    float _svgScale;
};

}  // namespace Engine
