/*
 * Turns each frame's events into state that can be queried until the next frame. BeginFrame first
 * clears what lasts one frame, then applies the events in order; the getters only read the result
 * from the current engine context. Held keys, the pointer's position and unfinished touches carry
 * over between frames. Screen size, safe insets and the hold on presses are set separately, and
 * BeginFrame leaves them alone.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

namespace {
InputState& S() {
    return EngineContext::Current().input;
}
}  // namespace

std::vector<bool> Input::BeginFrame(const std::vector<InputEvent>& events) {
    InputState& s = S();
    s.keyDown.fill(false);
    s.pointerDown = false;
    s.pointerUp = false;
    // An ended touch stays visible for the frame in which it ended and is removed at the start of
    // the next.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    // Touches that get no event this frame keep this phase; the events below overwrite it for the
    // others.
    for (Touch& touch : s.touches)
        touch.phase = TouchPhase::Stationary;

    std::vector<bool> focusChanges;
    for (const InputEvent& event : events) {
        switch (event.type) {
            case InputEvent::Type::PointerDown:
                // Down and held are separate flags, so a press and release within one frame still
                // reports both down and up, with held false at the end.
                s.pointerDown = true;
                s.pointerHeld = true;
                s.pointer = event.position;
                break;
            case InputEvent::Type::PointerMove:
                s.pointer = event.position;
                break;
            case InputEvent::Type::PointerUp:
                s.pointerUp = true;
                s.pointerHeld = false;
                s.pointer = event.position;
                break;
            case InputEvent::Type::TouchDown:
                s.touches.push_back({event.fingerId, event.position, TouchPhase::Began});
                break;
            case InputEvent::Type::TouchMove:
            case InputEvent::Type::TouchUp:
                for (Touch& touch : s.touches) {
                    if (touch.fingerId != event.fingerId)
                        continue;
                    touch.position = event.position;
                    // A touch that begins and moves in the same frame stays Began, so its start is
                    // not missed. Ended overrides either phase, so a tap within one frame is seen
                    // only as Ended.
                    if (event.type == InputEvent::Type::TouchUp)
                        touch.phase = TouchPhase::Ended;
                    else if (touch.phase != TouchPhase::Began)
                        touch.phase = TouchPhase::Moved;
                }
                break;
            case InputEvent::Type::KeyDown: {
                auto key = static_cast<size_t>(event.key);
                // Repeated KeyDown events for a key already held do not count as new presses; only
                // a KeyUp makes the next one count.
                if (!s.keyHeld[key])
                    s.keyDown[key] = true;
                s.keyHeld[key] = true;
                break;
            }
            case InputEvent::Type::KeyUp:
                s.keyHeld[static_cast<size_t>(event.key)] = false;
                break;
            case InputEvent::Type::Focus:
                focusChanges.push_back(event.hasFocus);
                break;
        }
    }
    return focusChanges;
}

bool Input::GetKeyDown(KeyCode key) {
    return S().keyDown[static_cast<size_t>(key)];
}
bool Input::GetKey(KeyCode key) {
    return S().keyHeld[static_cast<size_t>(key)];
}
bool Input::GetMouseButtonDown(int button) {
    // Other buttons read as not pressed rather than raising an error.
    return button == 0 && S().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerUp;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld;
}
Vector2 Input::MousePosition() {
    return S().pointer;
}
int Input::TouchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("No touch at index " + std::to_string(index));
    return S().touches[static_cast<size_t>(index)];
}

void Input::HoldPointerPresses(int milliseconds) {
    // The later deadline wins, so a short hold cannot cut a longer one. With 300 ms asked at 1000
    // and 100 ms at 1100, presses stay held until 1300.
    S().pressesHeldUntilMs = std::max(S().pressesHeldUntilMs, Clock::Current().TicksMs() + milliseconds);
}

bool Input::ArePointerPressesHeld() {
    return Clock::Current().TicksMs() < S().pressesHeldUntilMs;
}

int Input::ScreenWidth() {
    return S().width;
}
int Input::ScreenHeight() {
    return S().height;
}

void Input::SetScreenSize(int width, int height) {
    S().width = width;
    S().height = height;
}

Rect Input::SafeArea() {
    const InputState& s = S();
    // Insets wider than the screen give a size of zero, not a negative one. On a 1080 by 1920
    // screen with 100 at the top and 50 at the bottom, the area starts at y 50 and is 1770 high.
    float width = std::max(0.0f, static_cast<float>(s.width) - s.safeInsets.left - s.safeInsets.right);
    float height = std::max(0.0f, static_cast<float>(s.height) - s.safeInsets.top - s.safeInsets.bottom);
    return {s.safeInsets.left, s.safeInsets.bottom, width, height};
}

void Input::SetSafeInsets(ScreenInsets insets) {
    // Negative insets count as zero, so the safe area never reaches beyond the screen.
    auto clamp = [](float inset) { return std::max(0.0f, inset); };
    S().safeInsets = {clamp(insets.top), clamp(insets.bottom), clamp(insets.left), clamp(insets.right)};
}

}  // namespace Engine
