#pragma once

#include <string>

#include "base/extensions/LimitsF.h"
#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// Leaves an idle state after a random while: once the drawn time has passed, it sets its trigger
/// on every frame until the state is left.
class IdleSwitcher : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(IdleSwitcher)
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void OnStateEnter(Engine::AnimationController& controller) override;
    void OnStateUpdate(Engine::AnimationController& controller) override;

    BaseModule::Extensions::LimitsF swithDurationRange;
    std::string switchTrigger;

private:
    double _enteredAt = 0;
    float _switchDuration = 0;
};

}  // namespace Checkpoint::AnimationBehaviours
