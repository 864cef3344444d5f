#pragma once

#include <cstdint>

#include "engine/render/FontMetrics.h"
#include "engine/render/TextLayout.h"

namespace Engine {

/// One of the game's faces at a pixel size, from its metrics table rather than the font file: what a
/// renderer without the desktop's font library lays texts out with. The numbers are scaled and
/// rounded as the desktop's font library scales an unhinted face, so a text laid out with either
/// lands on the same pixels. A glyph's index is its code point.
class MetricsFont final : public TextLayout::Font {
public:
    MetricsFont(const FontMetrics& metrics, int pixelSize);

    TextLayout::Box BoxOf(char32_t codepoint) override;
    long Kerning(uint32_t left, uint32_t right) override;

    /// From a line's top to its baseline, and to the next line's top, in whole pixels (rounded up).
    int Ascent() const { return _ascent; }
    int LineHeight() const { return _lineHeight; }

private:
    /// Font units to 26.6 pixels.
    long Scaled(long units) const;

    const FontMetrics& _metrics;
    int64_t _scale;  // 16.16: 26.6 pixels per font unit
    int _ascent;
    int _lineHeight;
};

}  // namespace Engine
