#pragma once

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// The stamp lands when the stamping state ends.
class PutStampBehaviour : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(PutStampBehaviour)
public:
    void OnStateExit(Engine::AnimationController& controller) override;
};

}  // namespace Checkpoint::AnimationBehaviours
