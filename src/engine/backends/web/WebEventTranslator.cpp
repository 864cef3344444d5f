/*
 * Converts Emscripten's touch, mouse and key events into engine input events. Positions pass
 * through FromClientPoint, so SetGeometry has to run again whenever the canvas or its fit changes;
 * key events need no state. Touches leave their time behind, and the mouse path reads it to drop
 * the copies a browser makes of a touch. A result with no event means the page's event is ignored.
 */
#include "engine/backends/web/WebEventTranslator.h"

#include <emscripten/html5.h>

#include <string_view>

namespace Engine {

void WebEventTranslator::SetGeometry(float pixelRatio, const ScreenFit& fit) {
    // A zero or negative ratio would fold every point onto one spot or mirror it, so it counts as
    // 1.
    _pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    _fit = fit;
}

Vector2 WebEventTranslator::FromClientPoint(float x, float y) const {
    // With a ratio of 2, the client point (100, 50) is drawing-buffer pixel (200, 100) before the
    // fit maps it.
    return _fit.ToLogical({x * _pixelRatio, y * _pixelRatio});
}

std::vector<InputEvent> WebEventTranslator::TranslateTouch(int eventType, const EmscriptenTouchEvent& event) {
    using Type = InputEvent::Type;
    // Noted even when no finger below yields an event, so the mouse filter counts from the latest
    // touch, its end included.
    _lastTouchTime = event.timestamp;
    // A cancelled touch falls into the last case: it lifts the finger, which would otherwise stay
    // down for the game.
    Type type = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? Type::TouchDown
                : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? Type::TouchMove
                                                          : Type::TouchUp;
    std::vector<InputEvent> events;
    for (int i = 0; i < event.numTouches && i < 32; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The array also lists fingers that are merely resting; only those this event is about are
        // passed on.
        if (!touch.isChanged)
            continue;
        Vector2 at = FromClientPoint(static_cast<float>(touch.clientX), static_cast<float>(touch.clientY));
        events.push_back(InputEvent::Touch(type, static_cast<int32_t>(touch.identifier), at));
    }
    return events;
}

std::optional<InputEvent> WebEventTranslator::TranslateMouse(int eventType,
                                                             const EmscriptenMouseEvent& event) {
    using Type = InputEvent::Type;
    // After a touch at 5000 ms, a mouse event at 5999 is dropped and one at 6000 passes. The far
    // negative start value lets the mouse through before the first touch.
    if (event.timestamp - _lastTouchTime < kTouchMouseMs)
        return std::nullopt;
    Vector2 at = FromClientPoint(static_cast<float>(event.clientX), static_cast<float>(event.clientY));
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event.button != 0)
                return std::nullopt;
            _mouseDown = true;
            return InputEvent::Pointer(Type::PointerDown, at);
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Only the release of a press made on the canvas: the window hears every release.
            if (event.button != 0 || !_mouseDown)
                return std::nullopt;
            _mouseDown = false;
            return InputEvent::Pointer(Type::PointerUp, at);
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            return InputEvent::Pointer(Type::PointerMove, at);
        default:
            return std::nullopt;
    }
}

std::optional<KeyCode> WebEventTranslator::KeyOf(std::string_view key, std::string_view code) {
    if (key == "Escape" || key == "GoBack" || key == "BrowserBack")
        return KeyCode::Back;
    // The rest by their place on the keyboard (`code`), so A and D sit under the left hand in every
    // layout. F11 stays the browser's own full screen.
    if (code == "ArrowLeft")
        return KeyCode::Left;
    if (code == "ArrowRight")
        return KeyCode::Right;
    if (code == "KeyA")
        return KeyCode::A;
    if (code == "KeyD")
        return KeyCode::D;
    if (code == "Enter" || code == "NumpadEnter")
        return KeyCode::Enter;
    if (code == "Space")
        return KeyCode::Space;
    return std::nullopt;
}

std::optional<InputEvent> WebEventTranslator::TranslateKey(int eventType,
                                                           const EmscriptenKeyboardEvent& event) {
    std::optional<KeyCode> key = KeyOf(event.key, event.code);
    // Holding a key down makes the browser repeat keydown; only the first press counts.
    if (!key || event.repeat)
        return std::nullopt;
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN)
        return InputEvent::Key(InputEvent::Type::KeyDown, *key);
    if (eventType == EMSCRIPTEN_EVENT_KEYUP)
        return InputEvent::Key(InputEvent::Type::KeyUp, *key);
    return std::nullopt;
}

}  // namespace Engine
