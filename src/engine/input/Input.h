#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScreenInsets.h"
#include "engine/input/Touch.h"

namespace Engine {

/// The input state of the current frame, built from the frame's events. Class-wide, as the game reads it: a
/// facade over the current engine context.
class Input {
public:
    /// Starts a new frame: clears the per-frame flags, then applies the events in order.
    /// Returns the focus changes among them, in order, for the frame loop to announce.
    static std::vector<bool> BeginFrame(const std::vector<InputEvent>& events);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);

    /// The primary pointer (the mouse's left button); button 0 only.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 MousePosition();

    static int TouchCount();
    static Touch GetTouch(int index);

    /// Presses that begin within `milliseconds` from now (real time) reach no user-interface element:
    /// the tap that closed a pop-up must not also press whatever opens beneath it.
    static void HoldPointerPresses(int milliseconds);
    static bool ArePointerPressesHeld();

    /// The logical screen in pixels.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    /// The screen's safe area: the logical screen less its insets (none unless the backend knows of
    /// some), where what must be read or touched goes.
    static Rect SafeArea();
    static void SetSafeInsets(ScreenInsets insets);
};

}  // namespace Engine
