#pragma once

#include "catalogue/ObjectsFactory.h"
#include "data/UserData.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Checkpoint::Lobby {

/// The lobby's part of the scene, outside the window stack: it shows the chosen desk and detector and
/// moves the view to the desk, the detector or the officer while their store pop-up is open. A lobby
/// window activates it when shown and deactivates it when destroyed. It follows the profile for its
/// whole life: a desk or detector chosen in the store is swapped in at once.
class LobbyController : public Engine::Component {
    ENGINE_COMPONENT(LobbyController)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// The lobby controller created last, or nullptr once it is destroyed.
    static LobbyController* Instance();

    void Initialize();
    void UpdateDesktop();
    void UpdateDetector();
    void ShowDesktop();
    void ShowDetector();
    void ShowOfficer();
    void ShowLobby();

    Engine::Ref<Engine::AnimationController> animator;
    Engine::Ref<ObjectsFactory> factory;
    Engine::Ref<Engine::GameObject> desktopContainer;
    Engine::Ref<Engine::GameObject> detectorContainer;

protected:
    void OnCreate() override;

private:
    void UserDataOnChanged(UserData::Type type);
    void Replace(Engine::GameObject* container, ObjectsType type);
    void SetTrigger(const char* trigger);

    UserData& _userData = UserData::Instance();
};

}  // namespace Checkpoint::Lobby
