#pragma once

#include "engine/core/Event.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"
#include "gameplay/SwipeDirection.h"

namespace Checkpoint {

/// Turns a press and release of the primary pointer into one swipe direction.
///
/// The gesture counts when the squared travel, in square pixels, reaches a quarter of the screen
/// width in pixels (270 on a 1080-pixel screen, so about 16.4 pixels of travel): squares against a
/// length, as the game has always measured it. Ties between the axes count as horizontal.
class SwipeController : public Engine::Component {
    ENGINE_COMPONENT(SwipeController)
public:
    static bool IsHorizontal(SwipeDirection direction);
    /// The direction of a gesture from `start` to `end`, or false if it is too short.
    static bool Recognise(Engine::Vector2 start, Engine::Vector2 end, int screenWidth,
                          SwipeDirection& direction);

    /// Up, Down, Left or Right.
    Engine::Event<SwipeDirection> onSwipe;
    /// Horizontal or Vertical.
    Engine::Event<SwipeDirection> onSwipeSimple;

protected:
    void OnUpdate() override;

private:
    Engine::Vector2 _startPosition;
};

}  // namespace Checkpoint
