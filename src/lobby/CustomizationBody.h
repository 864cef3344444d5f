#pragma once

#include "engine/anim/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Checkpoint::Lobby {

/// The root of every uniform template: where the hat and the glasses go, and the body's own animation
/// controller, which drives the officer wearing it.
class CustomizationBody : public Engine::Component {
    ENGINE_COMPONENT(CustomizationBody)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<Engine::GameObject> customizationContainer;
    Engine::Ref<Engine::AnimationController> animator;
};

}  // namespace Checkpoint::Lobby
