#include "screens/PauseWindow.h"

#include "base/ui/WindowsManager.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Windows {

void PauseWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "toLobbyButton", toLobbyButton);
}

void PauseWindow::OnWindowCreated() {
    if (Engine::Button* button = toLobbyButton.Get())
        button->onClick.Add(this, &PauseWindow::ToLobbyButtonOnClick);
}

void PauseWindow::Show(const std::any&) {
    _timeScale = Engine::Time::TimeScale();
    _paused = true;
    Engine::Time::SetTimeScale(0);
}

void PauseWindow::Close() {
    RestoreTime();
    Window::Close();
}

void PauseWindow::OnDestroy() {
    // Closed from outside (another screen clearing the pop-ups above it): time runs again all the same.
    RestoreTime();
}

void PauseWindow::RestoreTime() {
    if (!_paused)
        return;
    _paused = false;
    Engine::Time::SetTimeScale(_timeScale);
}

void PauseWindow::ToLobbyButtonOnClick() {
    BaseModule::Windows::WindowsManager* manager = Manager();
    Close();
    // The day's screen is on top now; the lobby replaces it, and its opening puts the checkpoint away.
    if (manager)
        OpenWindow(*manager, WindowType::Lobby);
}

}  // namespace Checkpoint::Windows
