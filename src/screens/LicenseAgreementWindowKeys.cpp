#include "screens/LicenseAgreementWindow.h"

namespace Checkpoint::Windows {

Engine::Button* LicenseAgreementWindow::DefaultButton() const {
    return playButton.Get();
}

bool LicenseAgreementWindow::PressDefaultButton() {
    // Play is disabled until the terms are accepted; a keyboard player accepts them with the first press.
    if (Engine::Toggle* toggle = licenseToggle.Get(); toggle && !toggle->IsOn() && toggle->IsActiveAndEnabled()) {
        toggle->SetIsOn(true);
        return true;
    }
    return Window::PressDefaultButton();
}

}  // namespace Checkpoint::Windows
