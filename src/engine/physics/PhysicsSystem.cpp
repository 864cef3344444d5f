/*
 * Turns uneven frame times into whole physics steps. Time gathers in _accumulated across frames
 * and is spent one step at a time; settings are checked before any is added, so a throw leaves it
 * unchanged.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
// Frame lengths are floats: sixty frames of 1/60 s must make fifty steps of 0.02 s, not forty-nine.
constexpr double kTolerance = 1e-6;
constexpr int kMaximumIterations = 100;
}  // namespace

int PhysicsSystem::Advance(float deltaTime) {
    if (!(deltaTime > 0))
        return 0;
    const double step = _settings.fixedTimeStep;
    if (!(step > 0) || !std::isfinite(step))
        throw std::invalid_argument("The physics step must be a positive number of seconds");
    if (_settings.velocityIterations < 1 || _settings.velocityIterations > kMaximumIterations ||
        _settings.positionIterations < 1 || _settings.positionIterations > kMaximumIterations)
        throw std::invalid_argument("Physics iterations must be between 1 and 100");
    // The cap is never below one step, so a long frame can still fill a step when the maximum is
    // set smaller.
    _accumulated +=
        std::min<double>(deltaTime, std::max(_settings.maximumDeltaTime, _settings.fixedTimeStep));
    int steps = 0;
    while (_accumulated + kTolerance >= step) {
        _accumulated -= step;
        ++steps;
    }
    // The tolerance can let a step start slightly early and leave a tiny negative remainder.
    _accumulated = std::max(0.0, _accumulated);
    if (steps > 0)
        if (PhysicsWorld* world = PhysicsWorld::Of(_scene))
            world->Simulate(_settings, steps);
    return steps;
}

}  // namespace Engine
