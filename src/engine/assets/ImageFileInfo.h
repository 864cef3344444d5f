#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The format and design size of an image file, read without decoding it: a PNG's from its header;
/// an SVG's from the root element's width and height (plain numbers or px, pt, pc, in, cm, mm at
/// 96 dots per inch, rounded up to whole pixels, as the SVG rasteriser does) or, without them, its viewBox.
struct ImageFileInfo {
    enum class Format { Png, Svg };

    /// The most pixels a side an image may have once decoded: a larger one is a broken or hostile
    /// file (a few bytes of SVG can ask for gigabytes), not art.
    static constexpr int kMaxSide = 8192;

    Format format;
    int width;
    int height;

    /// `bytes` is the file's start (the whole file is not needed); `svgScale` is how much an SVG will
    /// be rasterised up (a PNG keeps its pixels). Throws LoadError naming `fileName` when the format
    /// or the size cannot be read, or a side would be more than kMaxSide pixels once decoded.
    static ImageFileInfo Read(std::string_view bytes, const std::string& fileName, float svgScale = 1);

    /// The pixels an image is decoded into: an SVG rasterised `svgScale` times up (rounded up), a PNG
    /// as it is; `scale` is the factor actually applied.
    struct RasterSize {
        int width;
        int height;
        float scale;
    };
    RasterSize SizeAt(float svgScale) const;
};

}  // namespace Engine
