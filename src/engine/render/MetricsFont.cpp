#include "engine/render/MetricsFont.h"

namespace Engine {

namespace {
/// a × b / c rounded to nearest, halves away from zero, as the font library's fixed-point helpers.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) {
    int64_t product = a * b;
    int64_t half = c / 2;
    return product >= 0 ? (product + half) / c : -((-product + half) / c);
}

/// Whole pixels at or above a 26.6 length.
int Ceil(long length) {
    return static_cast<int>((length + 63) >> 6);
}

/// Whole pixels at or below a 26.6 position.
int Floor(long position) {
    return static_cast<int>(position >> 6);
}
}  // namespace

MetricsFont::MetricsFont(const FontMetrics& metrics, int pixelSize)
    : _metrics(metrics),
      _scale(MulDiv(static_cast<int64_t>(pixelSize) * 64, 0x10000, metrics.UnitsPerEm())),
      _ascent(Ceil(Scaled(metrics.Ascent()))),
      _lineHeight(Ceil(Scaled(metrics.LineHeight()))) {}

long MetricsFont::Scaled(long units) const {
    return static_cast<long>(MulDiv(units, _scale, 0x10000));
}

TextLayout::Box MetricsFont::BoxOf(char32_t codepoint) {
    const FontMetrics::Glyph& glyph = _metrics.GlyphOf(codepoint);
    TextLayout::Box box;
    box.index = codepoint;
    // The unhinted advance: 16.16 pixels, then rounded to 26.6.
    int64_t linear = MulDiv(glyph.advance, _scale, 64);
    box.advance = static_cast<long>((linear + 512) >> 10);
    if (glyph.inkRight > glyph.inkLeft) {
        box.left = Floor(Scaled(glyph.inkLeft));
        box.width = Ceil(Scaled(glyph.inkRight)) - box.left;
    }
    return box;
}

long MetricsFont::Kerning(uint32_t left, uint32_t right) {
    return Scaled(_metrics.Kerning(left, right));
}

}  // namespace Engine
