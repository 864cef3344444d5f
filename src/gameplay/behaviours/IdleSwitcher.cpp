/*
 * Draws a random wait from the range on entering the state, then compares the time spent there
 * with it on each update and sets the trigger once it is reached. Entering the state again
 * restarts the clock and draws a new wait.
 */
#include "gameplay/behaviours/IdleSwitcher.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::AnimationBehaviours {

void IdleSwitcher::VisitFields(Engine::FieldVisitor& v) {
    Engine::Field(v, "swithDurationRange", swithDurationRange);
    Engine::Field(v, "switchTrigger", switchTrigger);
}

void IdleSwitcher::OnStateEnter(Engine::AnimationController&) {
    _enteredAt = Engine::Time::TimeSinceStart();
    _switchDuration = Engine::Random::Range(swithDurationRange.min, swithDurationRange.max);
}

void IdleSwitcher::OnStateUpdate(Engine::AnimationController& controller) {
    if (Engine::Time::TimeSinceStart() - _enteredAt >= _switchDuration)
        controller.SetTrigger(switchTrigger);
}

}  // namespace Checkpoint::AnimationBehaviours
