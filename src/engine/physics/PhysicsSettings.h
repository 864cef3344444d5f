#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

namespace Engine {

/// How a scene's 2D bodies are simulated. Read by the frame loop's physics phase at every frame, so a
/// change takes effect from the next one.
struct PhysicsSettings {
    Vector2 gravity{0, -9.81f};
    /// Length of one simulation step in game seconds: the world always advances by whole steps, so
    /// what a body does does not depend on how long the frames are.
    float fixedTimeStep = 0.02f;
    int32_t velocityIterations = 8;
    int32_t positionIterations = 3;
    /// The most game time one frame may simulate; a longer frame (a stall, a debugger) is cut to it
    /// rather than running ever more steps to catch up.
    float maximumDeltaTime = 1.0f / 3;
};

}  // namespace Engine
