/*
 * Turns font sizes and aligned rectangles into whole output pixels.
 */
#include "engine/render/TextPlacement.h"

#include <cmath>

namespace Engine {

int TextPixelSize(float fontSize, float scale) {
    // The 0.01 absorbs float error before the floor: a product of 23.9999 gives 24, while 23.5
    // still gives 23.
    return static_cast<int>(std::floor(fontSize * scale + 0.01f));
}

TextPlacement PlaceTextBlock(const Rect& area, int width, int height, TextAlignment alignment) {
    float x = area.x + (area.width - static_cast<float>(width)) * 0.5f * static_cast<float>(HorizontalPart(alignment));
    float y =
        area.y + (area.height - static_cast<float>(height)) * 0.5f * static_cast<float>(VerticalPart(alignment));
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace Engine
