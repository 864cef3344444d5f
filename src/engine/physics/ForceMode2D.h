#pragma once

#include <cstdint>

namespace Engine {

/// How AddForce treats its vector: a force over the next simulation step (newtons), or an impulse
/// that changes the velocity at once (newton-seconds).
enum class ForceMode2D : int32_t { Force = 0, Impulse = 1 };

}  // namespace Engine
