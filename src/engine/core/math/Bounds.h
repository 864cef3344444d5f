#pragma once

#include <algorithm>

#include "engine/core/math/Vector3.h"

namespace Engine {

/// An axis-aligned box in world space, from its smallest to its largest corner.
struct Bounds {
    Vector3 min;
    Vector3 max;

    /// The box around a single point: no size.
    static constexpr Bounds At(Vector3 point) { return {point, point}; }

    constexpr Vector3 Size() const { return max - min; }
    constexpr Vector3 Center() const { return (min + max) * 0.5f; }

    /// Grows to also contain the point.
    constexpr void Encapsulate(Vector3 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    }
    /// Grows to also contain the other box.
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Engine
