#pragma once

#include <span>
#include <vector>

#include "engine/core/math/Rect.h"

namespace Engine {

/// The parts of the output a frame draws again: a few rectangles in whole output pixels. A rectangle
/// that meets one already there, or whose common bounds with it add no area (they touch edge to edge),
/// is merged with it into those bounds, so the rectangles never overlap. Rectangles near each other
/// stay apart: a software rasteriser pays for every pixel of every layer under them, far more than
/// for another pass over the frame's commands. Past kMostRects they all become one.
class RedrawRegion {
public:
    static constexpr size_t kMostRects = 8;

    void Clear() { _rects.clear(); }
    /// Adds `rect` (output pixels), widened to whole pixels; an empty one adds nothing.
    void Add(Rect rect);
    std::span<const Rect> Rects() const { return _rects; }

    /// Whether two rectangles share some area.
    static bool Meet(const Rect& a, const Rect& b);

private:
    static bool WorthMerging(const Rect& a, const Rect& b);

    std::vector<Rect> _rects;
};

}  // namespace Engine
