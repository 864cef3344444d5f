#include "engine/core/RandomGenerator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int32_t RandomGenerator::Range(int32_t a, int32_t b) {
    if (a == b)
        return a;
    // Spans are taken in 64 bits: the widest one, INT32_MIN to INT32_MAX, does not fit an int32_t.
    int64_t low = a < b ? int64_t{a} : int64_t{b} + 1;
    uint32_t span = static_cast<uint32_t>(a < b ? int64_t{b} - a : int64_t{a} - b);
    return static_cast<int32_t>(low + Below(span));
}

float RandomGenerator::Range(float a, float b) {
    double t = UnitDoubleFromBits(NextUInt());
    // An explicit fused multiply-add rounds once everywhere; left to the compiler, some targets would fuse
    // a plain "a + (b - a) * t" and others not, and the sequences would part.
    double value = std::fma(t, double{b} - double{a}, double{a});
    // Rounding may land a hair outside the interval; clamping also keeps both ends reachable.
    return std::clamp(static_cast<float>(value), std::min(a, b), std::max(a, b));
}

uint32_t RandomGenerator::Below(uint32_t span) {
    // Multiply-shift with rejection (Lemire): the high half of draw * span is uniform over 0 .. span-1 once
    // the few low halves that would favour some results are redrawn.
    uint64_t product = uint64_t{NextUInt()} * span;
    uint32_t lowHalf = static_cast<uint32_t>(product);
    if (lowHalf < span) {
        uint32_t threshold = (0u - span) % span;
        while (lowHalf < threshold) {
            product = uint64_t{NextUInt()} * span;
            lowHalf = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace Engine
