/*
 * Reads the keys and then the primary pointer on each update, and turns both into swipes that
 * leave through Raise. A press stores the starting point, and the release is measured against it
 * by Recognise. A key press and a release in the same frame can thus raise two swipes, the key's
 * first.
 */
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
    float minTravel = static_cast<float>(screenWidth) * kMinTravelShare;
    // Comparing squares avoids a root. On a screen 1000 wide the minimum is 60, so a drag of 40 by
    // 40 is too short (3200 against 3600).
    if (d.SqrMagnitude() < minTravel * minTravel)
        return false;
    // A drag from (100, 50) to (300, 60) gives d = (-200, -10), hence Right. Down means that y
    // fell, so y grows upwards here.
    if (std::fabs(d.x) >= std::fabs(d.y))
        direction = d.x > 0 ? SwipeDirection::Left : SwipeDirection::Right;
    else
        direction = d.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;
    return true;
}

void SwipeController::OnUpdate() {
    ReadKeys();
    // The primary pointer is the mouse's button, or else the first touch.
    bool pressed = Engine::Input::GetMouseButtonDown(0);
    bool released = Engine::Input::GetMouseButtonUp(0);
    bool held = Engine::Input::GetMouseButton(0);
    Engine::Vector2 position = Engine::Input::MousePosition();
    // Touches are read only when the mouse button reports nothing, so one gesture is not taken
    // from both.
    if (!pressed && !released && !held && Engine::Input::TouchCount() > 0) {
        Engine::Touch touch = Engine::Input::GetTouch(0);
        pressed = touch.phase == Engine::TouchPhase::Began;
        released = touch.phase == Engine::TouchPhase::Ended;
        held = !released;
        position = touch.position;
    }
    if (pressed)
        _startPosition = position;
    _position = position;
    // Cleared before the swipe is raised, so its listeners already see IsHeld() as false.
    _held = held && !released;
    if (!released)
        return;
    SwipeDirection direction;
    if (Recognise(_startPosition, position, Engine::Input::ScreenWidth(), direction))
        Raise(direction, false);
}

void SwipeController::ReadKeys() {
    using Engine::Input;
    using Engine::KeyCode;
    // Left wins if both directions are pressed in the same frame.
    if (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::A))
        Raise(SwipeDirection::Left, true);
    else if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::D))
        Raise(SwipeDirection::Right, true);
}

void SwipeController::Raise(SwipeDirection direction, bool fromKey) {
    // The flag holds only while the two events are raised, so LastSwipeFromKey() has to be asked
    // inside a listener.
    _fromKey = fromKey;
    onSwipe.Raise(direction);
    onSwipeSimple.Raise(IsHorizontal(direction) ? SwipeDirection::Horizontal : SwipeDirection::Vertical);
    _fromKey = false;
}

}  // namespace Checkpoint
