#pragma once

#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace Checkpoint::Windows {

/// The lobby's settings pop-up: sound and vibration on or off. The toggles show the stored flags
/// when it opens and write them (Storage's SoundsEnabled and VibroEnabled) as they flip, so sound
/// stops or starts at once; Done and the back key close it.
class SettingsWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(SettingsWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<Engine::Toggle> soundToggle;
    Engine::Ref<Engine::Toggle> vibrationToggle;

protected:
    void OnWindowCreated() override;

private:
    void SoundToggleOnValueChanged(bool value);
    void VibrationToggleOnValueChanged(bool value);
};

}  // namespace Checkpoint::Windows
