#include "app/ApplicationController.h"

#include <stdexcept>

#include "base/tools/VibroController.h"
#include "data/Storage.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "lobby/LobbyController.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {

void ApplicationController::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "frameRate", frameRate);
    Engine::Field(visitor, "windowsManager", windowsManager);
}

void ApplicationController::OnCreate() {
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(frameRate);
    Engine::Random::InitState(kRandomSeed);
    BaseModule::Tools::VibroController::SetFlag([] { return Storage::VibroEnabled(); });
    BaseModule::Windows::WindowsManager* manager = windowsManager.Get();
    if (!manager)
        throw std::runtime_error("ApplicationController has no windows manager");
    WindowType first = Storage::LicenseAgreementWasShown() ? WindowType::Lobby : WindowType::License;
    OpenWindow(*manager, first);
    // The terms cover the whole screen and the first day follows them: the lobby's stage stays hidden
    // until the lobby window shows it.
    if (first == WindowType::License)
        if (Lobby::LobbyController* lobby = Lobby::LobbyController::Instance())
            lobby->Owner().SetActive(false);
}

void ApplicationController::OnDestroy() {
    // The flag lives in this run's store, which goes with it.
    BaseModule::Tools::VibroController::SetFlag(nullptr);
}

}  // namespace Checkpoint
