#pragma once

#include "engine/core/math/Rect.h"
#include "engine/render/TextAlignment.h"

namespace Engine {

/// Where a text run's block of lines goes on the output, the same for every renderer: its top left
/// in whole output pixels (from the top left), so glyphs land one texel to one pixel.
struct TextPlacement {
    int x = 0;
    int y = 0;
};

/// The whole pixel size a run of `fontSize` logical pixels is drawn at, `scale` output pixels a
/// logical one: rounded down, as its lines were fitted to the rectangle (FitText) at that size, so
/// they stay inside it and no wrapping may break them again.
int TextPixelSize(float fontSize, float scale);

/// The top left of a block `width` by `height` output pixels placed in `area` (output pixels) by
/// `alignment`, rounded to the nearest pixel.
TextPlacement PlaceTextBlock(const Rect& area, int width, int height, TextAlignment alignment);

}  // namespace Engine
