#pragma once

#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Checkpoint::Windows {

/// The back key during a day: game time stands still from Show until the pop-up goes, by any way out.
/// Its back button resumes the day; "To the lobby" gives the day up (it starts again from the
/// beginning next time, as if the game had been quit) and opens the lobby.
class PauseWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(PauseWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Parameters are ignored.
    void Show(const std::any& parameters) override;
    void Close() override;

    Engine::Ref<Engine::Button> toLobbyButton;

protected:
    void OnWindowCreated() override;
    void OnDestroy() override;

private:
    void ToLobbyButtonOnClick();
    void RestoreTime();

    float _timeScale = 1;
    bool _paused = false;
};

}  // namespace Checkpoint::Windows
