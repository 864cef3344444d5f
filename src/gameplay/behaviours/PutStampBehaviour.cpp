/*
 * When the animation state is left, has the scene's CustomOfficer put the stamp, then shakes the
 * camera. The two lookups are independent, so the shake does not depend on finding an officer.
 */
#include "gameplay/behaviours/PutStampBehaviour.h"

#include "engine/scene/Scene.h"
#include "gameplay/CustomOfficer.h"
#include "gameplay/GameController.h"

namespace Checkpoint::AnimationBehaviours {

void PutStampBehaviour::OnStateExit(Engine::AnimationController&) {
    if (Engine::Scene* scene = Engine::Scene::Current())
        if (auto* officer = scene->FindObjectOfType<CustomOfficer>())
            officer->PutStamp();
    if (GameController* game = GameController::Instance())
        game->ShakeCamera();
}

}  // namespace Checkpoint::AnimationBehaviours
