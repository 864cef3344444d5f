#pragma once

#include <any>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace BaseModule::Windows {

class WindowsManager;

/// Base of every screen: a component on a template copied when the screen opens and destroyed
/// when it closes. Screens read their own parameter record in Show and ignore anything else.
///
/// Screens extend creation through OnWindowCreated, which runs after the base has found its manager
/// and hooked up the back button.
class Window : public Engine::Component {
    ENGINE_COMPONENT(Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Whether the window's own scene object is active.
    virtual bool Active() const;
    virtual void SetActive(bool active);
    /// Called once by the manager right after the window is created, before it is pushed on the stack.
    virtual void Show(const std::any& parameters);
    /// Raises onClosed, then asks the manager to close this window's id.
    virtual void Close();
    virtual void OnBackButtonPressed();

    /// What the back key does while this window is on top, before the manager's own rule (close the
    /// window, or leave on the last one): true when the screen handled it.
    virtual bool OnBackKey() { return false; }
    /// The button Enter or Space presses while this window is on top: `defaultButton`, or else the
    /// back button (a pop-up's one button); nullptr for none.
    virtual Engine::Button* DefaultButton() const;
    /// Presses the default button, if it can be pressed; true when something was pressed.
    virtual bool PressDefaultButton();

    WindowsManager* Manager() const;

    /// How long after a pop-up closes presses reach nothing.
    static constexpr int kClickThroughGuardMs = 250;

    int32_t id = 0;
    bool isPopup = false;
    bool stayInStack = true;
    Engine::Ref<Engine::Button> backButton;
    Engine::Ref<Engine::Button> defaultButton;
    Engine::Event<> onClosed;

protected:
    virtual void OnWindowCreated() {}

    Engine::Ref<WindowsManager> windowsManager;

private:
    void OnCreate() final;
};

}  // namespace BaseModule::Windows
