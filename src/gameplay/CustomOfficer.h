#pragma once

#include <memory>

#include "engine/anim/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Checkpoint {

/// The officer at the desk: opens the passport, stamps it, shows and hides the stamp mark.
class CustomOfficer : public Engine::Component {
    ENGINE_COMPONENT(CustomOfficer)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    void OpenPassport();
    /// Remembers the decision until the stamp lands, and starts stamping.
    void Stamp(bool approved);
    /// The stamp lands: the mark shows in the decision's colour and the phone vibrates.
    void PutStamp();
    void HideStamp();

    Engine::Ref<Engine::AnimationController> officerAnimator;
    Engine::Ref<Engine::AnimationController> passportAnimator;
    Engine::Ref<Engine::MeshRenderer> stampRenderer;
    std::shared_ptr<Engine::Material> approveMaterial;
    std::shared_ptr<Engine::Material> rejectMaterial;

private:
    bool _approved = false;
};

}  // namespace Checkpoint
