/*
 * Builds rotations from an axis and angle, Euler angles or a view direction, combines them,
 * applies them to vectors and reads the angles back. The formulas assume unit quaternions, which
 * the builders produce up to rounding. In a product the right-hand rotation acts first, and Euler
 * and EulerAngles both rely on that order.
 */
#include "engine/core/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    // Angles a hair under a full turn, such as -0.0001 wrapped to 359.9999, read as 0.
    if (d >= 359.9995f)
        d = 0;
    return d;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Magnitude();
    if (length == 0)
        return Identity();
    Vector3 n = axis * (1.0f / length);
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    if (forward.SqrMagnitude() == 0)
        return Identity();
    Vector3 f = forward * (1.0f / forward.Magnitude());
    Vector3 r = Vector3::Cross(up, f);
    // `up` is parallel to `forward`, so their cross product gives no usable right axis; x stands
    // in, then z if `forward` lies along x.
    if (r.SqrMagnitude() < 1e-12f)
        r = Vector3::Cross({1, 0, 0}, f);
    if (r.SqrMagnitude() < 1e-12f)
        r = Vector3::Cross({0, 0, 1}, f);
    r = r * (1.0f / r.Magnitude());
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    float trace = r.x + u.y + f.z;
    Quaternion q;
    // Each branch divides by a component that is large enough, since dividing by one near 0 would
    // magnify rounding errors.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler's z-x-y order.
    float sinX = 2 * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    } else {
        // Near x = 90 or -90 the y and z turns share one axis, so z is set to 0 and y takes the
        // whole turn: Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {NormalizeDegrees(ex * kRadToDeg), NormalizeDegrees(ey * kRadToDeg),
            NormalizeDegrees(ez * kRadToDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::Approximately(const Quaternion& a, const Quaternion& b) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // The dot product is the cosine of half the angle between the rotations, so this accepts
    // differences up to about 0.16 degrees.
    return std::fabs(dot) > 1.0f - 1e-6f;
}

}  // namespace Engine
