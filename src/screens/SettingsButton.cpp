/*
 * Opens the settings pop-up when the button is clicked. The click handler is attached in OnCreate
 * and detached in OnDestroy, so the two must stay a matching pair.
 */
#include "screens/SettingsButton.h"

#include "base/ui/WindowsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Windows {

void SettingsButton::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "button", button);
}

void SettingsButton::OnCreate() {
    if (Engine::Button* gear = button.Get())
        gear->onClick.Add(this, &SettingsButton::ButtonOnClick);
}

// A button that outlives this component would otherwise keep calling a destroyed object.
void SettingsButton::OnDestroy() {
    if (Engine::Button* gear = button.Get())
        gear->onClick.Remove(this, &SettingsButton::ButtonOnClick);
}

void SettingsButton::ButtonOnClick() {
    if (BaseModule::Windows::WindowsManager* manager = BaseModule::Windows::WindowsManager::Instance())
        OpenWindow(*manager, WindowType::Settings);
}

}  // namespace Checkpoint::Windows
