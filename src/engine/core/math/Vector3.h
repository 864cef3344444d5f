/*
 * Does 3D vector arithmetic by value, mostly in constexpr functions; those that need a true length
 * go through std::sqrt and are not constexpr. Operator== compares components exactly, while
 * Approximately allows for rounding error.
 */
#pragma once

#include <cmath>

namespace Engine {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    // z defaults to 0, so a flat position can be given as two numbers.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 One() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Right-handed order: X cross Y gives Z, and swapping the arguments flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Moves `current` towards `target` by at most `maxDistance`, landing exactly on it when closer.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 delta = target - current;
        float distance = delta.Magnitude();
        // The zero test matters when maxDistance is negative: the first test then fails even at
        // the target, and the division below would be by zero.
        if (distance <= maxDistance || distance == 0)
            return target;
        // From (0,0,0) towards (3,4,0) by 2, the distance is 5 and the factor 0.4, giving
        // (1.2,1.6,0).
        return current + delta * (maxDistance / distance);
    }
    /// Equal within the engine's tolerance: squared distance below 1e-10.
    static constexpr bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};

}  // namespace Engine
