/*
 * Settles a finished day as soon as Show gets a valid record: it lights the stars, picks the
 * background, computes the reward, then pays it and advances the level in one storage transaction.
 * The labels are filled after that, ShowCounts doing those for the decisions and the wanted
 * person. The Next button only opens the lobby, so no progress depends on it being pressed. Show
 * needs the profile that OnWindowCreated fetches.
 */
#include "screens/ResultWindow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/ui/WindowsManager.h"
#include "data/Storage.h"
#include "data/UserData.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "screens/DayLabel.h"
#include "screens/LocalizedTexts.h"
#include "screens/Payment.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Windows {

int32_t ResultWindow::Reward(int32_t starsCount, const BaseModule::Extensions::LimitsInt& rewardsRange) {
    float share = static_cast<float>(starsCount) / 3.0f;
    // In 64 bits: the difference of two far-apart 32-bit ends does not fit in 32.
    float span = static_cast<float>(static_cast<int64_t>(rewardsRange.max) - rewardsRange.min);
    // One star on a range of 10 to 20 gives 0.333 x 10 + 10 = 13.33, paid as 13. A max of
    // 2147483647 becomes 2147483648 as a float, one more than int32_t holds, hence the clamp in
    // double.
    double reward = share * span + static_cast<float>(rewardsRange.min);
    // Single precision can round past the range's ends, where the conversion would be undefined.
    double low = std::min(rewardsRange.min, rewardsRange.max);
    // Sorting the ends keeps std::clamp defined when min is above max, as its low bound must not
    // exceed the high one.
    double high = std::max(rewardsRange.min, rewardsRange.max);
    return static_cast<int32_t>(std::clamp(reward, low, high));
}

void ResultWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "day", day);
    Engine::Field(visitor, "stars", stars);
    Engine::Field(visitor, "coins", coins);
    Engine::Field(visitor, "nextButton", nextButton);
    Engine::Field(visitor, "backgrounds", backgrounds);
    Engine::Field(visitor, "rightLabel", rightLabel);
    Engine::Field(visitor, "wrongLabel", wrongLabel);
    Engine::Field(visitor, "wantedLabel", wantedLabel);
}

void ResultWindow::OnWindowCreated() {
    _userData = &UserData::Instance();
    if (Engine::Button* button = nextButton.Get())
        button->onClick.Add(this, &ResultWindow::NextButtonOnClick);
}

void ResultWindow::Show(const std::any& parameters) {
    const auto* record = std::any_cast<WindowsParameters>(&parameters);
    if (!record)
        return;
    // A count outside 0..3 would read past the template's lists; it is a caller's fault, said here.
    if (record->starsCount < 0 || record->starsCount > 3)
        throw std::out_of_range(Engine::Format("Stars count {0} is outside 0 to 3", record->starsCount));
    // Stars are only switched on here; those past the count keep the state they had.
    for (int32_t i = 0; i < record->starsCount; ++i)
        if (Engine::Toggle* star = stars.at(static_cast<size_t>(i)).Get())
            star->SetIsOn(true);
    // Indexed by the count itself, so the list needs four entries: no star takes the first, three
    // take the last. A list that is too short makes at() throw before anything is paid.
    if (Engine::GameObject* background = backgrounds.at(static_cast<size_t>(record->starsCount)).Get())
        background->SetActive(true);

    int32_t reward = Reward(record->starsCount, record->planeConfig.rewardsRange);
    // Read before the transaction, because AdvanceLevel moves the profile on and the card must
    // name the day just played.
    int32_t playedDay = _userData->CurrentLevel();
    // The day's pay and the next day are one save: quitting here neither loses the coins nor replays
    // the day to pay it again.
    Storage::Transaction([this, reward] {
        Pay(*_userData, reward);
        _userData->AdvanceLevel();
    });
    if (Engine::Text* label = coins.Get())
        label->text = std::to_string(reward);
    if (Engine::Text* label = day.Get())
        label->text = DayText(playedDay);
    ShowCounts(*record);
}

void ResultWindow::ShowCounts(const WindowsParameters& record) {
    if (Engine::Text* label = rightLabel.Get())
        label->text = LocalizedOr("result_right", "Right: {0}", {std::to_string(record.rightCount)});
    if (Engine::Text* label = wrongLabel.Get())
        label->text = LocalizedOr("result_wrong", "Wrong: {0}", {std::to_string(record.wrongCount)});
    Engine::Text* wanted = wantedLabel.Get();
    if (!wanted)
        return;
    // A day without a wanted person hides the label's whole object, so its text needs no update in
    // that case.
    wanted->Owner().SetActive(record.wanted != WantedOutcome::None);
    if (record.wanted == WantedOutcome::Caught)
        wanted->text = LocalizedOr(PassengerKey("result_wanted_caught", record.wantedFemale), "Wanted person caught");
    else if (record.wanted == WantedOutcome::Escaped)
        wanted->text =
            LocalizedOr(PassengerKey("result_wanted_escaped", record.wantedFemale), "Wanted person got through");
}

void ResultWindow::NextButtonOnClick() {
    // The manager is looked up at the press; without one the button does nothing.
    if (BaseModule::Windows::WindowsManager* manager = Manager())
        OpenWindow(*manager, WindowType::Lobby);
}

}  // namespace Checkpoint::Windows
