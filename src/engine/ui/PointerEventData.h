#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

namespace Engine {

/// What the user-interface event system tells a handler about the pointer that caused an event.
/// Positions are logical screen pixels, origin at the bottom left, y up.
struct PointerEventData {
    static constexpr int32_t kMouse = -1;

    int32_t pointerId = kMouse;  // the mouse, or the finger id of a touch
    Vector2 position;            // where the pointer is now
    Vector2 delta;               // how far it moved since the previous frame
    Vector2 pressPosition;       // where the press began
    bool dragging = false;       // a drag has begun since the press
};

}  // namespace Engine
