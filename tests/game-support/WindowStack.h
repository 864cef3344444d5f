#pragma once

#include <string>
#include <vector>

#include "base/ui/Window.h"
#include "base/ui/WindowsManager.h"
#include "screens/WindowType.h"

namespace Checkpoint {

/// The open windows' names, bottom to top, as the script's dump lists them.
inline std::vector<std::string> OpenWindowNames() {
    std::vector<std::string> names;
    for (BaseModule::Windows::Window* window : BaseModule::Windows::WindowsManager::Instance()->OpenWindows())
        names.push_back(WindowTypeName(window->id));
    return names;
}

}  // namespace Checkpoint
