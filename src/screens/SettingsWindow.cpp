/*
 * Links two toggles to the stored sound and vibration flags. OnWindowCreated copies the flags into
 * the toggles once; from then on each flip goes straight to Storage through its handler, with no
 * separate save step.
 */
#include "screens/SettingsWindow.h"

#include "data/Storage.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Windows {

void SettingsWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "soundToggle", soundToggle);
    Engine::Field(visitor, "vibrationToggle", vibrationToggle);
}

void SettingsWindow::OnWindowCreated() {
    if (Engine::Toggle* toggle = soundToggle.Get()) {
        // Set without notifying, so that showing the stored value does not count as a flip by the
        // player.
        toggle->SetIsOnWithoutNotify(Storage::SoundsEnabled());
        toggle->onValueChanged.Add(this, &SettingsWindow::SoundToggleOnValueChanged);
    }
    if (Engine::Toggle* toggle = vibrationToggle.Get()) {
        toggle->SetIsOnWithoutNotify(Storage::VibroEnabled());
        toggle->onValueChanged.Add(this, &SettingsWindow::VibrationToggleOnValueChanged);
    }
}

void SettingsWindow::SoundToggleOnValueChanged(bool value) {
    Storage::SetSoundsEnabled(value);
}

void SettingsWindow::VibrationToggleOnValueChanged(bool value) {
    Storage::SetVibroEnabled(value);
}

}  // namespace Checkpoint::Windows
