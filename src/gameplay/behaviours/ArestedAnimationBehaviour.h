#pragma once

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// The end of an arrest: the policeman and the rejected passenger move on.
class ArestedAnimationBehaviour : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(ArestedAnimationBehaviour)
public:
    void OnStateExit(Engine::AnimationController& controller) override;
};

}  // namespace Checkpoint::AnimationBehaviours
