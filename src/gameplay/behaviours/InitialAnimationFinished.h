#pragma once

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// The opening animation of the day has ended.
class InitialAnimationFinished : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(InitialAnimationFinished)
public:
    void OnStateExit(Engine::AnimationController& controller) override;
};

}  // namespace Checkpoint::AnimationBehaviours
