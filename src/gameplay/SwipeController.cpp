#include "gameplay/SwipeController.h"

#include <cmath>

#include "engine/input/Input.h"

namespace Checkpoint {

bool SwipeController::IsHorizontal(SwipeDirection direction) {
    return direction == SwipeDirection::Left || direction == SwipeDirection::Right ||
           direction == SwipeDirection::Horizontal;
}

bool SwipeController::Recognise(Engine::Vector2 start, Engine::Vector2 end, int screenWidth,
                                SwipeDirection& direction) {
    Engine::Vector2 d = start - end;  // from where the finger ended to where it began
    if (d.SqrMagnitude() < static_cast<float>(screenWidth) * 0.25f)
        return false;
    if (std::fabs(d.x) >= std::fabs(d.y))
        direction = d.x > 0 ? SwipeDirection::Left : SwipeDirection::Right;
    else
        direction = d.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;
    return true;
}

void SwipeController::OnUpdate() {
    // The primary pointer is the mouse's button, or else the first touch.
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    bool released = Engine::Input::GetMouseButtonUp(0);
    Engine::Vector2 position = Engine::Input::MousePosition();
    if (!pressed && !released && Engine::Input::TouchCount() > 0) {
        Engine::Touch touch = Engine::Input::GetTouch(0);
        pressed = touch.phase == Engine::TouchPhase::Began;
        released = touch.phase == Engine::TouchPhase::Ended;
        position = touch.position;
    }
    if (pressed)
        _startPosition = position;
    if (!released)
        return;
    SwipeDirection direction;
    if (!Recognise(_startPosition, position, Engine::Input::ScreenWidth(), direction))
        return;
    onSwipe.Raise(direction);
    onSwipeSimple.Raise(IsHorizontal(direction) ? SwipeDirection::Horizontal : SwipeDirection::Vertical);
}

}  // namespace Checkpoint
