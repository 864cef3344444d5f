#pragma once

namespace Engine {

/// A component the animation system advances once per frame: state machines, clip players,
/// particle emitters.
class Animated {
public:
    /// Moves on by `deltaTime` (> 0) seconds of game time.
    virtual void Animate(float deltaTime) = 0;

protected:
    ~Animated() = default;
};

}  // namespace Engine
