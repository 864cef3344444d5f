/*
 * Turns one SDL event at a time into at most one engine input event, with positions in logical
 * coordinates. SetGeometry stores the screen fit and the pixels per window point that Translate
 * reads, so it has to run before positions are translated and again after a size change. Mouse
 * positions go from points to pixels to logical units, while finger positions skip the points.
 */
#include "engine/backends/sdl/SdlEventTranslator.h"

#include <SDL.h>

namespace Engine {

void SdlEventTranslator::SetGeometry(int windowWidth, int windowHeight, const ScreenFit& fit) {
    _fit = fit;
    // On a high-density screen the output has more pixels than the window has points: 1080 pixels
    // across 540 points give 2, so a click at x = 100 becomes pixel 200. A zero width gives 1
    // instead of a division by zero.
    _pixelsPerPointX =
        windowWidth > 0 ? static_cast<float>(fit.OutputWidth()) / static_cast<float>(windowWidth) : 1;
    _pixelsPerPointY =
        windowHeight > 0 ? static_cast<float>(fit.OutputHeight()) / static_cast<float>(windowHeight) : 1;
}

Vector2 SdlEventTranslator::FromWindowPoint(float x, float y) const {
    return _fit.ToLogical({x * _pixelsPerPointX, y * _pixelsPerPointY});
}

std::optional<KeyCode> SdlEventTranslator::KeyOf(int scancode) {
    // Keys by their place on the keyboard, so A and D sit under the left hand in every layout.
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Back;
        case SDL_SCANCODE_LEFT:
            return KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::Right;
        case SDL_SCANCODE_A:
            return KeyCode::A;
        case SDL_SCANCODE_D:
            return KeyCode::D;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Enter;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_F11:
            return KeyCode::F11;
        default:
            return std::nullopt;
    }
}

std::optional<InputEvent> SdlEventTranslator::Translate(const SDL_Event& event) const {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event under this id; passing it on would
            // count the finger twice, here and as a touch.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            Vector2 at =
                FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return InputEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, at);
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            return InputEvent::Pointer(
                Type::PointerMove,
                FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Type type = event.type == SDL_FINGERDOWN ? Type::TouchDown
                        : event.type == SDL_FINGERUP ? Type::TouchUp
                                                     : Type::TouchMove;
            // Finger positions are fractions of the window, so they scale by the output size
            // directly: 0.5 across 1080 pixels is 540.
            Vector2 at = _fit.ToLogical({event.tfinger.x * static_cast<float>(_fit.OutputWidth()),
                                         event.tfinger.y * static_cast<float>(_fit.OutputHeight())});
            return InputEvent::Touch(type, static_cast<int32_t>(event.tfinger.fingerId), at);
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::optional<KeyCode> key = KeyOf(event.key.keysym.scancode);
            // A held key makes SDL repeat its key-down; dropping the repeats leaves one KeyDown
            // for the whole press.
            if (!key || event.key.repeat)
                return std::nullopt;
            return InputEvent::Key(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, *key);
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                return InputEvent::FocusChange(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                return InputEvent::FocusChange(false);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace Engine
