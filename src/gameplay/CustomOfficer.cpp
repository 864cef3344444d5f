/*
 * Plays the passport scene at the desk by setting triggers on the officer's and the passport's
 * animators together. Stamp only stores the decision and starts the motion; PutStamp is a separate
 * call that reads the stored decision, so Stamp has to come first. A reference that is not set is
 * skipped, and the rest still happens.
 */
#include "gameplay/CustomOfficer.h"

#include "base/tools/VibroController.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint {

namespace {
constexpr int kStampVibrationMs = 100;
}

void CustomOfficer::VisitFields(Engine::FieldVisitor& v) {
    Engine::Field(v, "officerAnimator", officerAnimator);
    Engine::Field(v, "passportAnimator", passportAnimator);
    Engine::Field(v, "stampRenderer", stampRenderer);
    Engine::Field(v, "approveMaterial", approveMaterial);
    Engine::Field(v, "rejectMaterial", rejectMaterial);
}

void CustomOfficer::OpenPassport() {
    if (Engine::AnimationController* officer = officerAnimator.Get())
        officer->SetTrigger("open_passport");
    if (Engine::AnimationController* passport = passportAnimator.Get())
        passport->SetTrigger("open");
}

void CustomOfficer::Stamp(bool approved) {
    _approved = approved;
    if (Engine::AnimationController* officer = officerAnimator.Get())
        officer->SetTrigger("stamp");
    if (Engine::AnimationController* passport = passportAnimator.Get())
        passport->SetTrigger("stamp");
}

void CustomOfficer::PutStamp() {
    if (Engine::MeshRenderer* mark = stampRenderer.Get()) {
        mark->Owner().SetActive(true);
        // One renderer serves both outcomes, so the material is chosen anew at each landing;
        // before a first Stamp the decision is false and gives rejectMaterial.
        mark->material = _approved ? approveMaterial : rejectMaterial;
    }
    BaseModule::Tools::VibroController::Vibrate(kStampVibrationMs);
}

void CustomOfficer::HideStamp() {
    if (Engine::MeshRenderer* mark = stampRenderer.Get())
        mark->Owner().SetActive(false);
}

}  // namespace Checkpoint
