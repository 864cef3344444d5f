#include "base/ui/WindowsManager.h"
#include "screens/GameWindow.h"
#include "screens/WindowType.h"

namespace Checkpoint::Windows {

bool GameWindow::OnBackKey() {
    // Nothing of the day is lost to the back key: it pauses, and the pause pop-up asks.
    if (BaseModule::Windows::WindowsManager* manager = Manager())
        manager->OpenWindow(static_cast<int32_t>(WindowType::Pause));
    return true;
}

}  // namespace Checkpoint::Windows
