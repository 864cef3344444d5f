#pragma once

#include <any>
#include <optional>

#include "screens/WindowType.h"

namespace BaseModule::Windows {
class Window;
class WindowsManager;
}  // namespace BaseModule::Windows

namespace Checkpoint {

/// The windows manager speaks in plain ids so the studio library never learns the game's windows;
/// the game opens, finds and closes its windows by WindowType through these.

/// The live windows manager; throws std::logic_error when the scene has none.
BaseModule::Windows::WindowsManager& LiveWindowsManager();
/// The manager `window` found at its creation; throws std::logic_error naming the window when it has
/// none.
BaseModule::Windows::WindowsManager& ManagerOf(const BaseModule::Windows::Window& window);

/// Opens the window of that type; none when the request was queued behind the pop-up on top.
BaseModule::Windows::Window* OpenWindow(BaseModule::Windows::WindowsManager& manager, WindowType type,
                                        std::any parameters = {});
void CloseWindow(BaseModule::Windows::WindowsManager& manager, WindowType type);
/// The oldest open window of that type, or nullptr.
BaseModule::Windows::Window* GetOpennedWindow(const BaseModule::Windows::WindowsManager& manager,
                                              WindowType type);

/// The window's type; none for an id that is no WindowType.
std::optional<WindowType> TypeOf(const BaseModule::Windows::Window& window);
bool IsWindow(const BaseModule::Windows::Window& window, WindowType type);

}  // namespace Checkpoint
