/*
 * When the animation state is left, finds the GameController in the current scene and calls its
 * PassengerArested; without a scene or a controller nothing happens.
 */
#include "gameplay/behaviours/ArestedAnimationBehaviour.h"

#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"

namespace Checkpoint::AnimationBehaviours {

void ArestedAnimationBehaviour::OnStateExit(Engine::AnimationController&) {
    if (Engine::Scene* scene = Engine::Scene::Current())
        if (auto* game = scene->FindObjectOfType<GameController>())
            game->PassengerArested();
}

}  // namespace Checkpoint::AnimationBehaviours
