/*
 * When the animation state is left, finds the CustomOfficer in the current scene and has it hide
 * the stamp, if there is one.
 */
#include "gameplay/behaviours/HideStampBehaviour.h"

#include "engine/scene/Scene.h"
#include "gameplay/CustomOfficer.h"

namespace Checkpoint::AnimationBehaviours {

void HideStampBehaviour::OnStateExit(Engine::AnimationController&) {
    if (Engine::Scene* scene = Engine::Scene::Current())
        if (auto* officer = scene->FindObjectOfType<CustomOfficer>())
            officer->HideStamp();
}

}  // namespace Checkpoint::AnimationBehaviours
