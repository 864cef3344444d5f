#pragma once

#include <cstdint>

namespace Engine {

/// The run's one shared random sequence, for game code that does not need a private generator: a
/// facade over the current engine context's. Each context starts from a fixed seed, so an unseeded
/// run is still reproducible.
/// Not thread-safe: it belongs to the main loop.
class Random {
public:
    Random() = delete;

    /// Restarts the shared sequence from `seed`.
    static void InitState(uint32_t seed);

    static uint32_t NextUInt();
    /// Uniform over a, a+1, ..., b-1; a when a == b; uniform over b+1, ..., a when a > b.
    static int32_t Range(int32_t a, int32_t b);
    /// Uniform over the closed interval between a and b, in either order.
    static float Range(float a, float b);
    /// Uniform over [0, 1], both ends included.
    static float Value();
};

}  // namespace Engine
