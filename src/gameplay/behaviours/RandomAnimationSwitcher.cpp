/*
 * Sets one randomly chosen trigger on the animation controller each time the state is entered.
 */
#include "gameplay/behaviours/RandomAnimationSwitcher.h"

#include "base/extensions/Extensions.h"
#include "engine/anim/AnimationController.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::AnimationBehaviours {

void RandomAnimationSwitcher::VisitFields(Engine::FieldVisitor& v) {
    Engine::Field(v, "triggers", triggers);
}

void RandomAnimationSwitcher::OnStateEnter(Engine::AnimationController& controller) {
    // An empty list offers nothing to pick from, so the state is entered without setting a
    // trigger.
    if (triggers.empty())
        return;
    controller.SetTrigger(BaseModule::Extensions::Extensions::Random(triggers));
}

}  // namespace Checkpoint::AnimationBehaviours
