/*
 * When the animation state is left, looks for a MovableUnit from the animated object upwards and
 * sends it to its next waypoint.
 */
#include "gameplay/behaviours/FinishAnimationBehaviour.h"

#include "engine/anim/AnimationController.h"
#include "gameplay/MovableUnit.h"

namespace Checkpoint::AnimationBehaviours {

void FinishAnimationBehaviour::OnStateExit(Engine::AnimationController& controller) {
    if (auto* unit = controller.Owner().GetComponentInParent<Units::MovableUnit>())
        unit->MoveToNextWaypoint(false);
}

}  // namespace Checkpoint::AnimationBehaviours
