#pragma once

#include <cstdint>
#include <random>

namespace Engine {

/// A seeded pseudo-random generator whose sequence is the same on every platform and standard library.
/// The engine's output is standardised; the mapping to ranges is done here instead of by the standard
/// distributions, whose algorithms each library chooses for itself.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed) : _engine(seed) {}

    /// The next raw 32-bit draw.
    uint32_t NextUInt() { return static_cast<uint32_t>(_engine()); }

    /// Uniform over a, a+1, ..., b-1; a when a == b; uniform over b+1, ..., a when a > b.
    int32_t Range(int32_t a, int32_t b);
    /// Uniform over the closed interval between a and b, in either order.
    float Range(float a, float b);
    /// Uniform over [0, 1], both ends included.
    float Value() { return UnitFromBits(NextUInt()); }

    /// Maps a draw onto [0, 1] so that 0 gives exactly 0 and 0xFFFFFFFF exactly 1.
    static float UnitFromBits(uint32_t bits) { return static_cast<float>(UnitDoubleFromBits(bits)); }

private:
    static double UnitDoubleFromBits(uint32_t bits) { return bits / 4294967295.0; }

    /// Uniform over 0 .. span-1 for span >= 1.
    uint32_t Below(uint32_t span);

    std::mt19937 _engine;
};

}  // namespace Engine
