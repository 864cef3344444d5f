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

    WindowsManager* Manager() const;

    int32_t id = 0;
    bool isPopup = false;
    bool stayInStack = true;
    Engine::Ref<Engine::Button> backButton;
    Engine::Event<> onClosed;

protected:
    virtual void OnWindowCreated() {}

    Engine::Ref<WindowsManager> windowsManager;

private:
    void OnCreate() final;
};

}  // namespace BaseModule::Windows
