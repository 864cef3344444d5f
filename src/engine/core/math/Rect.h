#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {

/// An axis-aligned rectangle: the corner with the smallest coordinates and a size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inside or on the edge.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= XMax() && point.y >= y && point.y <= YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
