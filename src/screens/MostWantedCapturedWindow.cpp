/*
 * Fills the pop-up from the record given to Show and holds the reward in _reward until Close hands
 * it to Pay. OnWindowCreated has to run first, since it fetches the resource manager used for the
 * photo and the profile that Close pays into.
 */
#include "screens/MostWantedCapturedWindow.h"

#include "base/localization/UpperCase.h"
#include "base/tools/ResourceManager.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "screens/LocalizedTexts.h"
#include "screens/Payment.h"

namespace Checkpoint::Windows {

void MostWantedCapturedWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "wantedPhoto", wantedPhoto);
    Engine::Field(visitor, "reward", reward);
    Engine::Field(visitor, "title", title);
    Engine::Field(visitor, "text", text);
}

void MostWantedCapturedWindow::OnWindowCreated() {
    _resourceManager = BaseModule::Tools::ResourceManager::Instance();
    _userData = &UserData::Instance();
}

void MostWantedCapturedWindow::Show(const std::any& parameters) {
    Engine::Time::SetTimeScale(0);
    // The pointer form of any_cast gives null for another type instead of throwing, so time is
    // already stopped here but nothing is filled in.
    const auto* record = std::any_cast<WindowParameters>(&parameters);
    if (!record)
        return;
    Engine::Image* photo = wantedPhoto.Get();
    if (BaseModule::Tools::ResourceManager* sprites = _resourceManager.Get(); photo && sprites)
        photo->sprite = sprites->GetSprite(record->wantedName);
    if (Engine::Text* label = reward.Get())
        label->text = std::to_string(record->reward);
    // Kept outside the label check, so the reward is paid even when the window has no reward
    // label.
    _reward = record->reward;
    // Otherwise title and text are left untouched and keep the wording they already have.
    if (record->female) {
        if (Engine::Text* label = title.Get())
            label->text = BaseModule::Localization::UpperCase(LocalizedOr("caught_title_female", "Caught!"));
        if (Engine::Text* label = text.Get())
            label->text = LocalizedOr("caught_text_female", "You stopped the wanted person. Your reward:");
    }
}

void MostWantedCapturedWindow::Close() {
    Engine::Time::SetTimeScale(1);
    // Paid once, even if a second way out reaches Close before the window is gone.
    int32_t paid = _reward;
    _reward = 0;
    Pay(*_userData, paid);
    Window::Close();
}

}  // namespace Checkpoint::Windows
