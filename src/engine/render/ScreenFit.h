#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"

namespace Engine {

/// How the logical screen sits in a backend's output: scaled as large as fits whole, centred, with
/// bars on the two other sides (letterboxing). Output pixels count from the top left, y down, as
/// windows do; logical pixels from the bottom left, y up, as the game does.
class ScreenFit {
public:
    /// The logical screen keeps its width; its height follows the output's shape from the design's 9:16
    /// to 9:21, so a phone of any of today's shapes is filled; outside that range the screen letterboxes.
    static constexpr int kLogicalWidth = 1080;
    static constexpr int kDesignHeight = 1920;
    static constexpr int kTallestHeight = 2520;
    static int LogicalHeightFor(int outputWidth, int outputHeight);

    ScreenFit(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);

    /// Output pixels per logical pixel.
    float Scale() const { return _scale; }
    int OutputWidth() const { return _outputWidth; }
    int OutputHeight() const { return _outputHeight; }

    Vector2 ToOutput(Vector2 logical) const;
    Vector2 ToLogical(Vector2 output) const;
    /// A logical rectangle in output pixels: x and y are its top-left corner.
    Rect ToOutputRect(Rect logical) const;

private:
    int _outputWidth;
    int _outputHeight;
    float _logicalHeight;
    float _scale;
    float _offsetX;
    float _offsetY;
};

}  // namespace Engine
