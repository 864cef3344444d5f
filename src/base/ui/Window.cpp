#include "base/ui/Window.h"

#include "base/ui/WindowsManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"

namespace BaseModule::Windows {

WindowsManager* Window::Manager() const {
    return windowsManager.Get();
}

void Window::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "id", id);
    Engine::Field(visitor, "isPopup", isPopup);
    Engine::Field(visitor, "stayInStack", stayInStack);
    Engine::Field(visitor, "backButton", backButton);
    Engine::Field(visitor, "defaultButton", defaultButton);
}

bool Window::Active() const {
    return Owner().ActiveSelf();
}

void Window::SetActive(bool active) {
    Owner().SetActive(active);
}

void Window::Show(const std::any&) {}

void Window::Close() {
    // The tap that closed a pop-up must not land on the one opening in its place.
    if (isPopup)
        Engine::Input::HoldPointerPresses(kClickThroughGuardMs);
    onClosed.Raise();
    if (WindowsManager* manager = windowsManager.Get())
        manager->CloseWindow(id);
}

void Window::OnBackButtonPressed() {
    Close();
}

Engine::Button* Window::DefaultButton() const {
    if (Engine::Button* button = defaultButton.Get())
        return button;
    return backButton.Get();
}

bool Window::PressDefaultButton() {
    Engine::Button* button = DefaultButton();
    if (!button || !button->interactable || !button->IsActiveAndEnabled())
        return false;
    button->Click();
    return true;
}

void Window::OnCreate() {
    windowsManager = Owner().GetComponentInParent<WindowsManager>();
    // Through the virtual slot, so a screen's own override is the one the button reaches.
    if (Engine::Button* button = backButton.Get())
        button->onClick.Add(this, &Window::OnBackButtonPressed);
    OnWindowCreated();
}

}  // namespace BaseModule::Windows
