#pragma once

#include "engine/core/math/Vector3.h"

namespace Engine {

/// A unit rotation. Euler angles are in degrees and applied z first, then x, then y.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    /// The rotation whose forward (+z) looks along `forward` with `up` as near to up as it can.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

    Vector3 EulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
    /// Same rotation within a small tolerance (q and -q are the same rotation).
    static bool Approximately(const Quaternion& a, const Quaternion& b);
};

}  // namespace Engine
