/*
 * Describes one finger's touch: who, where, and its phase this frame.
 */
#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int32_t fingerId;
    Vector2 position;
    TouchPhase phase;
};

}  // namespace Engine
