/*
 * When the animation state is left, finds the GameController in the current scene and tells it so;
 * without a scene or a controller nothing happens.
 */
#include "gameplay/behaviours/InitialAnimationFinished.h"

#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"

namespace Checkpoint::AnimationBehaviours {

void InitialAnimationFinished::OnStateExit(Engine::AnimationController&) {
    if (Engine::Scene* scene = Engine::Scene::Current())
        if (auto* game = scene->FindObjectOfType<GameController>())
            game->InitialAnimationFinished();
}

}  // namespace Checkpoint::AnimationBehaviours
