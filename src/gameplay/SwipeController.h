#pragma once

#include "engine/core/Event.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "gameplay/SwipeDirection.h"

namespace Checkpoint {

/// Turns a press and release of the primary pointer into one swipe direction, and the keyboard's
/// decision keys into the same swipes: ← and A are Left, → and D are Right.
///
/// A gesture counts when the finger travels at least kMinTravelShare of the screen's width (about
/// 23 points on a phone 390 points wide, 65 logical pixels): a click's jitter of a few pixels decides
/// nothing. Ties between the axes count as horizontal.
class SwipeController : public Engine::Component {
    ENGINE_COMPONENT(SwipeController)
public:
    static constexpr float kMinTravelShare = 0.06f;

    static bool IsHorizontal(SwipeDirection direction);
    /// The direction of a gesture from `start` to `end`, or false if it is too short.
    static bool Recognise(Engine::Vector2 start, Engine::Vector2 end, int screenWidth,
                          SwipeDirection& direction);

    /// Whether the swipe being raised came from a key rather than the pointer: a key is not pointed
    /// at anything, so what lies under the pointer does not matter for it.
    bool LastSwipeFromKey() const { return _fromKey; }
    /// While the primary pointer is down: how far it has moved from where it was pressed (logical
    /// pixels); none otherwise.
    bool IsHeld() const { return _held; }
    Engine::Vector2 HeldTravel() const { return _held ? _position - _startPosition : Engine::Vector2{}; }

    /// Up, Down, Left or Right.
    Engine::Event<SwipeDirection> onSwipe;
    /// Horizontal or Vertical.
    Engine::Event<SwipeDirection> onSwipeSimple;

protected:
    void OnUpdate() override;

private:
    void Raise(SwipeDirection direction, bool fromKey);
    void ReadKeys();

    Engine::Vector2 _startPosition;
    Engine::Vector2 _position;
    bool _held = false;
    bool _fromKey = false;
};

}  // namespace Checkpoint
