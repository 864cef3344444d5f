#pragma once

#include <string>
#include <vector>

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// Picks one of its triggers at random on entering its state.
class RandomAnimationSwitcher : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(RandomAnimationSwitcher)
public:
    void VisitFields(Engine::FieldVisitor& visitor) override;
    void OnStateEnter(Engine::AnimationController& controller) override;

    std::vector<std::string> triggers;
};

}  // namespace Checkpoint::AnimationBehaviours
