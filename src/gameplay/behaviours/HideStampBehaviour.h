#pragma once

#include "engine/anim/StateBehaviour.h"

namespace Checkpoint::AnimationBehaviours {

/// The stamp mark goes when its state ends.
class HideStampBehaviour : public Engine::StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(HideStampBehaviour)
public:
    void OnStateExit(Engine::AnimationController& controller) override;
};

}  // namespace Checkpoint::AnimationBehaviours
