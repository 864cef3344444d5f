#include "lobby/LobbyController.h"

#include "base/extensions/Extensions.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint::Lobby {

void LobbyController::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "animator", animator);
    Engine::Field(visitor, "factory", factory);
    Engine::Field(visitor, "desktopContainer", desktopContainer);
    Engine::Field(visitor, "detectorContainer", detectorContainer);
}

LobbyController* LobbyController::Instance() {
    return Engine::EngineContext::Current().Unique().Get<LobbyController>();
}

void LobbyController::OnCreate() {
    Engine::EngineContext::Current().Unique().Register(*this);
    // Never removed: the controller lives as long as the scene, and a destroyed listener is skipped.
    _userData.onChanged.Add(this, &LobbyController::UserDataOnChanged);
}

void LobbyController::Initialize() {
    // The stage is made the first time the lobby shows it, not with the scene: a first start opens on
    // the terms and then the day, and only meets the lobby after it.
    if (Engine::AnimationController* view = animator.Get())
        view->Owner().SetActive(true);
    UpdateDesktop();
    UpdateDetector();
}

void LobbyController::UpdateDesktop() {
    Replace(desktopContainer.Get(), _userData.Desktop());
}

void LobbyController::UpdateDetector() {
    Replace(detectorContainer.Get(), _userData.Detector());
}

void LobbyController::Replace(Engine::GameObject* container, ObjectsType type) {
    if (!container)
        return;
    BaseModule::Extensions::Extensions::Clear(*container);
    if (ObjectsFactory* catalogue = factory.Get())
        catalogue->CreateObject(type, container);
}

void LobbyController::ShowDesktop() {
    SetTrigger("show_desktop");
}

void LobbyController::ShowDetector() {
    SetTrigger("show_detector");
}

void LobbyController::ShowOfficer() {
    SetTrigger("show_officer");
}

void LobbyController::ShowLobby() {
    SetTrigger("move_back");
}

void LobbyController::SetTrigger(const char* trigger) {
    if (Engine::AnimationController* view = animator.Get())
        view->SetTrigger(trigger);
}

void LobbyController::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::Detector)
        UpdateDetector();
    else if (type == UserData::Type::Desktop)
        UpdateDesktop();
}

}  // namespace Checkpoint::Lobby
