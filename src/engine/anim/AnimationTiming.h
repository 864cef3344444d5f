#pragma once

#include <algorithm>
#include <cmath>

namespace Engine {

/// When a time counts as having reached an end. Frame steps such as 0.1 s add up to a hair less than
/// the length they should reach, so ends are met within a small tolerance.
class AnimationTiming {
public:
    AnimationTiming() = delete;

    static constexpr float kTolerance = 1e-5f;

    static bool Reached(double time, double end) { return time + kTolerance >= end; }
    /// Whole cycles of `length` (> 0) completed by `time`.
    static double Cycles(double time, double length) { return std::floor((time + kTolerance) / length); }
    /// The time into the current cycle, never negative.
    static double IntoCycle(double time, double length) {
        return std::max(0.0, time - Cycles(time, length) * length);
    }
};

}  // namespace Engine
