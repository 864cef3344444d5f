#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

/// One live particle of an emitter, in world space; a renderer draws `position`, `size`, `rotation`
/// and `color`, the rest is the emitter's.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 0;
    /// Degrees about the view axis.
    float rotation = 0;
    Color color;

    float angularSpeed = 0;  // degrees per second
    float age = 0;
    float lifetime = 0;
    /// The colour drawn from the palette, multiplied into the start-to-end colour.
    Color tint;
};

}  // namespace Engine
