#include "screens/ResultWindow.h"

namespace Checkpoint::Windows {

bool ResultWindow::OnBackKey() {
    // The day is over and paid: going back can only mean going on.
    PressDefaultButton();
    return true;
}

Engine::Button* ResultWindow::DefaultButton() const {
    return nextButton.Get();
}

}  // namespace Checkpoint::Windows
