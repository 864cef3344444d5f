#include "base/ui/WindowsManager.h"
#include "screens/GameWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Windows {

bool GameWindow::OnBackKey() {
    // Nothing of the day is lost to the back key: it pauses, and the pause pop-up asks.
    if (BaseModule::Windows::WindowsManager* manager = Manager())
        OpenWindow(*manager, WindowType::Pause);
    return true;
}

}  // namespace Checkpoint::Windows
