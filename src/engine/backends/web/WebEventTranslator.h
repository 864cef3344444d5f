#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/render/ScreenFit.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace Engine {

/// Turns the page's input events into the engine's, in logical pixels (origin at the bottom left, y up).
/// The canvas fills the viewport from its top-left corner, so client coordinates are canvas points.
///
/// | page event                                         | engine event                               |
/// |----------------------------------------------------|--------------------------------------------|
/// | touchstart / touchmove / touchend, touchcancel     | TouchDown / TouchMove / TouchUp, per finger |
/// | left mouse button down / up, mouse move            | PointerDown / PointerUp / PointerMove      |
/// | mouse events within kTouchMouseMs of a touch       | nothing: the browser's copies of a touch   |
/// | Escape, or the phone's back key (repeats ignored)  | KeyDown / KeyUp of Back                    |
/// | ← →, A D (by place), Enter, Space (the same)       | KeyDown / KeyUp of that key                |
/// | anything else                                      | nothing                                    |
class WebEventTranslator {
public:
    /// Some browsers still send mouse events after a touch whose default was prevented.
    static constexpr double kTouchMouseMs = 1000;

    /// The canvas in CSS points, device pixels per point, and how the logical screen sits in the
    /// drawing buffer's pixels.
    void SetGeometry(float pixelRatio, const ScreenFit& fit);

    std::vector<InputEvent> TranslateTouch(int eventType, const EmscriptenTouchEvent& event);
    std::optional<InputEvent> TranslateMouse(int eventType, const EmscriptenMouseEvent& event);
    static std::optional<InputEvent> TranslateKey(int eventType, const EmscriptenKeyboardEvent& event);
    /// The engine's key for a keyboard event's `key` and `code`, or none for a key the game leaves to
    /// the page.
    static std::optional<KeyCode> KeyOf(std::string_view key, std::string_view code);

    Vector2 FromClientPoint(float x, float y) const;

private:
    float _pixelRatio = 1;
    ScreenFit _fit{1, 1, 1, 1};
    double _lastTouchTime = -1e12;
    bool _mouseDown = false;
};

}  // namespace Engine
