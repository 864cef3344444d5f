#pragma once

#include <vector>

#include "engine/core/math/Vector2.h"

namespace Engine {

/// Cuts a simple polygon (either winding) into convex pieces the physics engine can hold: the
/// polygon itself when it is convex with at most `maxCorners` corners, otherwise triangles by ear
/// clipping. Corners that turn neither way are dropped first; a polygon with no area gives nothing.
/// A self-crossing outline gives the triangles found before no more ears could be cut.
class ConvexPieces {
public:
    ConvexPieces() = delete;

    static std::vector<std::vector<Vector2>> Of(const std::vector<Vector2>& polygon, size_t maxCorners);
};

}  // namespace Engine
