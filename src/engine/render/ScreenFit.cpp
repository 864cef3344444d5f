/*
 * Works out one scale and two offsets when constructed, and every conversion uses them, so points
 * and rectangles agree with each other. ToLogical undoes ToOutput, including the flip of the y
 * axis.
 */
#include "engine/render/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int ScreenFit::LogicalHeightFor(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0)
        return kDesignHeight;
    // A 1080 by 2400 output gives 2400; a square one gives 1080, raised to 1920. Clamping before
    // the cast keeps extreme shapes within the range of int.
    double height = std::round(static_cast<double>(kLogicalWidth) * outputHeight / outputWidth);
    return static_cast<int>(std::clamp(height, static_cast<double>(kDesignHeight), static_cast<double>(kTallestHeight)));
}

ScreenFit::ScreenFit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight)
    : _outputWidth(outputWidth),
      _outputHeight(outputHeight),
      _logicalHeight(static_cast<float>(logicalHeight)) {
    float width = static_cast<float>(std::max(logicalWidth, 1));
    float height = static_cast<float>(std::max(logicalHeight, 1));
    // The smaller ratio lets both sides fit, and the outer max stops a negative output size from
    // mirroring the picture.
    _scale = std::max(
        0.0f, std::min(static_cast<float>(outputWidth) / width, static_cast<float>(outputHeight) / height));
    _offsetX = (static_cast<float>(outputWidth) - width * _scale) * 0.5f;
    _offsetY = (static_cast<float>(outputHeight) - height * _scale) * 0.5f;
}

Vector2 ScreenFit::ToOutput(Vector2 logical) const {
    return {_offsetX + logical.x * _scale, _offsetY + (_logicalHeight - logical.y) * _scale};
}

Vector2 ScreenFit::ToLogical(Vector2 output) const {
    // A zero scale can't be divided by.
    if (_scale <= 0)
        return {};
    return {(output.x - _offsetX) / _scale, _logicalHeight - (output.y - _offsetY) / _scale};
}

Rect ScreenFit::ToOutputRect(Rect logical) const {
    // With y flipped, the logical top edge becomes the smaller output y.
    Vector2 topLeft = ToOutput({logical.x, logical.YMax()});
    return {topLeft.x, topLeft.y, logical.width * _scale, logical.height * _scale};
}

}  // namespace Engine
