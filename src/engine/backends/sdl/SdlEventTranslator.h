#pragma once

#include <optional>

#include "engine/input/InputEvent.h"
#include "engine/render/ScreenFit.h"

union SDL_Event;

namespace Engine {

/// Turns SDL's input events into the engine's, in logical pixels (origin at the bottom left, y up):
///
/// | SDL event                                        | engine event                   |
/// |--------------------------------------------------|--------------------------------|
/// | left mouse button down / up                      | PointerDown / PointerUp        |
/// | mouse motion                                     | PointerMove                    |
/// | mouse events SDL makes from touches              | nothing: touches come as such  |
/// | finger down / motion / up                        | TouchDown / TouchMove / TouchUp|
/// | Escape or the Android back key (repeats ignored) | KeyDown / KeyUp of Back        |
/// | ← →, A D (by place), Enter, Space, F11 (the same)| KeyDown / KeyUp of that key    |
/// | window focus gained / lost                       | Focus                          |
/// | anything else                                    | nothing                        |
class SdlEventTranslator {
public:
    /// Mouse positions come in window points and touches as fractions of the window; `fit` places
    /// the logical screen in the output's pixels.
    void SetGeometry(int windowWidth, int windowHeight, const ScreenFit& fit);

    std::optional<InputEvent> Translate(const SDL_Event& event) const;
    /// The engine's key for an SDL scancode, or none for a key the game does not use.
    static std::optional<KeyCode> KeyOf(int scancode);

private:
    Vector2 FromWindowPoint(float x, float y) const;

    float _pixelsPerPointX = 1;
    float _pixelsPerPointY = 1;
    ScreenFit _fit{1, 1, 1, 1};
};

}  // namespace Engine
