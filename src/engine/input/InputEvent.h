#pragma once

#include <cstdint>

#include "engine/core/math/Vector2.h"

namespace Engine {

/// The keys the game listens to. Back is Escape, a phone's back key or the browser's back; the rest
/// are the desktop keyboard's (and a keyboard's on the web). kKeyCodeCount follows the last.
enum class KeyCode { Back, Left, Right, A, D, Enter, Space, F11 };
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F11) + 1;

/// One input event as a backend (or the input script) reports it. Positions are in the game's logical
/// pixels, origin at the bottom left, y upwards.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        Focus
    };

    Type type;
    Vector2 position;
    int32_t fingerId = 0;
    KeyCode key = KeyCode::Back;
    bool hasFocus = true;

    static InputEvent Pointer(Type type, Vector2 position) { return {type, position}; }
    static InputEvent Touch(Type type, int32_t fingerId, Vector2 position) {
        return {type, position, fingerId};
    }
    static InputEvent Key(Type type, KeyCode key) { return {type, {}, 0, key}; }
    static InputEvent FocusChange(bool hasFocus) { return {Type::Focus, {}, 0, KeyCode::Back, hasFocus}; }
};

}  // namespace Engine
