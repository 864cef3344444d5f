/*
 * Holds the data behind Input for one engine context, mixing flags that last a single frame with
 * state that persists.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScreenInsets.h"
#include "engine/input/Touch.h"

namespace Engine {

/// The input state of the current frame (see Input).
struct InputState {
    // Both arrays are indexed by KeyCode's numeric value.
    std::array<bool, kKeyCodeCount> keyDown{};
    std::array<bool, kKeyCodeCount> keyHeld{};
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    Vector2 pointer;
    std::vector<Touch> touches;
    // A deadline on the clock's millisecond ticks, not a duration.
    int64_t pressesHeldUntilMs = 0;
    int width = 1080;
    int height = 1920;
    ScreenInsets safeInsets;
};

}  // namespace Engine
