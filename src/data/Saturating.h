#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Checkpoint {

/// `value + delta`, held at the ends of the 32-bit range instead of wrapping round: a counter or a
/// balance that reaches an end stays there.
constexpr int32_t SaturatingAdd(int32_t value, int64_t delta) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    // A delta beyond the 32-bit range is clamped first, so the sum cannot overflow either.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value + std::clamp(delta, 2 * kMin, 2 * kMax), kMin, kMax));
}

}  // namespace Checkpoint
