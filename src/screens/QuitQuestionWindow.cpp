/*
 * Connects the quit button to the windows manager's Exit once the window has been created. Without
 * a button nothing is connected, and without a manager a press does nothing.
 */
#include "screens/QuitQuestionWindow.h"

#include "base/ui/WindowsManager.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Windows {

void QuitQuestionWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "quitButton", quitButton);
}

void QuitQuestionWindow::OnWindowCreated() {
    if (Engine::Button* button = quitButton.Get())
        button->onClick.Add(this, &QuitQuestionWindow::QuitButtonOnClick);
}

void QuitQuestionWindow::QuitButtonOnClick() {
    if (BaseModule::Windows::WindowsManager* manager = Manager())
        manager->Exit();
}

}  // namespace Checkpoint::Windows
