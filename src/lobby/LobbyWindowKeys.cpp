#include "lobby/LobbyWindow.h"

namespace Checkpoint::Lobby {

namespace {
bool IsOpen(const Engine::Ref<Engine::GameObject>& popup) {
    const Engine::GameObject* object = popup.Get();
    return object && object->ActiveSelf();
}
}  // namespace

Engine::Button* LobbyWindow::DefaultButton() const {
    if (IsOpen(detectorPopup))
        return detectorCloseButton.Get();
    if (IsOpen(deskPopup))
        return deskCloseButton.Get();
    if (IsOpen(officerPopup))
        return officerCloseButton.Get();
    if (IsOpen(choosePlanePopup))
        return closeChoosePopupButton.Get();
    return playButton.Get();
}

bool LobbyWindow::OnBackKey() {
    // A store card closes first; only the bare lobby leaves the game (by asking).
    Engine::Button* button = DefaultButton();
    if (!button || button == playButton.Get())
        return false;
    button->Click();
    return true;
}

}  // namespace Checkpoint::Lobby
