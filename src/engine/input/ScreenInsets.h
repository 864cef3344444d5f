#pragma once

namespace Engine {

/// How far in from each edge of the logical screen its corners, a notch or the system's bars may hide
/// what is drawn, in logical pixels.
struct ScreenInsets {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    constexpr bool operator==(const ScreenInsets&) const = default;
};

}  // namespace Engine
