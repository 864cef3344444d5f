/*
 * Lets callers name windows by WindowType while the windows manager works with plain numbers;
 * WindowId converts on the way in and TypeOf on the way back. LiveWindowsManager and ManagerOf
 * return references and throw std::logic_error when there is no manager, so their callers need no
 * null check.
 */
#include "screens/WindowsByType.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "base/ui/WindowsManager.h"

namespace Checkpoint {

using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

WindowsManager& LiveWindowsManager() {
    WindowsManager* manager = WindowsManager::Instance();
    if (!manager)
        throw std::logic_error("the game expects a WindowsManager in the scene, and there is none");
    return *manager;
}

// Uses the window's own manager rather than the global instance, and names the window in the
// error.
WindowsManager& ManagerOf(const Window& window) {
    WindowsManager* manager = window.Manager();
    if (!manager)
        throw std::logic_error(window.Describe() +
                               " expects the WindowsManager it was opened by, and it is gone");
    return *manager;
}

Window* OpenWindow(WindowsManager& manager, WindowType type, std::any parameters) {
    return manager.OpenWindow(WindowId(type), std::move(parameters));
}

void CloseWindow(WindowsManager& manager, WindowType type) {
    manager.CloseWindow(WindowId(type));
}

Window* GetOpennedWindow(const WindowsManager& manager, WindowType type) {
    return manager.GetOpennedWindow(WindowId(type));
}

// Searches the name table instead of casting blindly, so the result is always a declared
// enumerator: id 8 gives Pause, id 42 gives nullopt.
std::optional<WindowType> TypeOf(const Window& window) {
    for (const Engine::EnumName& entry : kWindowTypeNames)
        if (entry.value == window.id)
            return static_cast<WindowType>(entry.value);
    return std::nullopt;
}

bool IsWindow(const Window& window, WindowType type) {
    return window.id == WindowId(type);
}

}  // namespace Checkpoint
