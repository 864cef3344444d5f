#pragma once

#include "engine/physics/PhysicsSettings.h"

namespace Engine {

class Scene;

/// The frame loop's physics phase for one scene: game time is gathered and the scene's world advances
/// by whole fixed steps, so a body falls the same whatever the frame length; the remainder waits for
/// the next frame. A frame without game time (time scale 0) steps nothing.
class PhysicsSystem {
public:
    explicit PhysicsSystem(Scene& scene) : _scene(scene) {}

    PhysicsSettings& Settings() { return _settings; }
    const PhysicsSettings& Settings() const { return _settings; }

    /// Steps the world by as many fixed steps as the gathered game time holds; returns how many.
    /// Throws std::invalid_argument when the settings are unusable (a step that is not positive).
    int Advance(float deltaTime);

private:
    Scene& _scene;
    PhysicsSettings _settings;
    double _accumulated = 0;  // game time not yet simulated, less than one step
};

}  // namespace Engine
