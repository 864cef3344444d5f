#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/RasterCache.h"
#include "engine/render/PixelSource.h"

namespace Engine {

/// A PNG or SVG file decoded only when its pixels are wanted: SVGs are rasterised by SDL_image at the
/// size asked for (or read back from the raster cache, when one is given), PNGs decoded by libpng at
/// their own and scaled.
class SdlImageFile final : public PixelSource {
public:
    SdlImageFile(std::filesystem::path file, ImageFileInfo info,
                 std::shared_ptr<const RasterCache> rasterCache = nullptr);

    void Decode(int width, int height, std::span<Color32> pixels) const override;
    bool Scalable() const override { return _info.format == ImageFileInfo::Format::Svg; }
    const std::string& FileName() const override { return _fileName; }

private:
    std::filesystem::path _file;
    std::string _fileName;
    ImageFileInfo _info;
    std::shared_ptr<const RasterCache> _rasterCache;
};

}  // namespace Engine
