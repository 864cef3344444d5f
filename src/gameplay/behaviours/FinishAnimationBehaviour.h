#pragma once

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// A unit that stopped to play an animation walks on when it ends.
class FinishAnimationBehaviour : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(FinishAnimationBehaviour)
public:
    void OnStateExit(Engine::AnimationController& controller) override;
};

}  // namespace Checkpoint::AnimationBehaviours
