#pragma once

#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Checkpoint::Windows {

/// "Quit the game?", asked by the back key on the first screen (the lobby, or the terms on a first
/// start). Its back button stays; the quit button quits as the platform's quit does.
class QuitQuestionWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(QuitQuestionWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<Engine::Button> quitButton;

protected:
    void OnWindowCreated() override;

private:
    void QuitButtonOnClick();
};

}  // namespace Checkpoint::Windows
