#pragma once

#include "engine/core/math/Rect.h"

namespace Engine {

class DrawList;
class ScreenFit;
struct DrawCommand;

/// The output pixels (from the top left) a run of triangles may touch: the box around its vertices,
/// widened to whole pixels and by one more, since edges and samples round either way. An empty
/// rectangle for a run with nothing to draw.
Rect TrianglesBounds(const DrawList& list, const DrawCommand& command, const ScreenFit& fit);

/// The common part of two rectangles; an empty one when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

}  // namespace Engine
