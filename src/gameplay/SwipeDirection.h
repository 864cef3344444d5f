/*
 * Names the four single swipe ways and the two axes, each with a fixed number.
 */
#pragma once

#include <cstdint>

namespace Checkpoint {

enum class SwipeDirection : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Horizontal = 4, Vertical = 5 };

}  // namespace Checkpoint
