/*
 * Plays the game through its input queue, one batch of events per BeforeFrame call. Queued batches
 * go out first; once none are left, the bot reads the verdict on its last swipe, then looks at the
 * topmost window and queues the next tap or swipe. The day's record fills while the desk is on top
 * and is printed from the result screen, so the desk has to be seen before the result. Window ids
 * tell a new day or a new result from one already handled.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/ui/WindowsManager.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/CheckedCast.h"
#include "engine/scene/EnumName.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "gameplay/DeskRule.h"
#include "gameplay/GameController.h"
#include "lobby/LobbyWindow.h"
#include "screens/LicenseAgreementWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {

namespace {
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;
using Engine::InputEvent;

// With one batch per frame, a swipe takes 6 frames: the press, 4 moves and the release.
constexpr int kSwipeMoves = 4;

Window* TopWindow() {
    WindowsManager* manager = WindowsManager::Instance();
    if (!manager)
        return nullptr;
    std::vector<Window*> open = manager->OpenWindows();
    return open.empty() ? nullptr : open.back();
}

bool Usable(const Engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}
}  // namespace

Autoplay::Autoplay(const AutoplayOptions& options, Engine::InputQueue& input,
                   std::function<void(const std::string&)> printLine)
    : _options(options), _input(input), _printLine(std::move(printLine)), _random(options.seed) {}

bool Autoplay::BeforeFrame() {
    if (!_pending.empty()) {
        for (const InputEvent& event : _pending.front())
            _input.Push(event);
        _pending.pop_front();
        return true;
    }
    // The release went out in an earlier call, so the game has had a frame to judge it. The flag
    // is cleared first, so one swipe adds at most one to the count, and nothing is added while
    // CanAction() is still true.
    if (_verdictPending) {
        _verdictPending = false;
        const GameController* controller = GameController::Instance();
        if (controller && !controller->CanAction() && controller->IsCorrect())
            ++_day.right;
    }
    // The stall check runs only when there was nothing to do. A true result skips it for this
    // frame but does not restart the clock; only a queued tap or swipe does that.
    if (!ActOnTopWindow() && Engine::Time::UnscaledTimeSinceStart() - _lastProgress > kStallSeconds) {
        Window* stuck = TopWindow();
        throw std::runtime_error("autoplay found nothing to do for " + std::to_string(int(kStallSeconds)) +
                                 " seconds on day " + std::to_string(_day.day) + ", window " +
                                 (stuck ? WindowTypeName(stuck->id) : std::string("none")));
    }
    // Playing the last day does not end the run at once: its Next tap is still queued and the
    // lobby still has to appear. The result turns false only with the days played, the queue empty
    // and the lobby itself on top, not a pop-up over it.
    Window* top = TopWindow();
    bool backInTheLobby = top && IsWindow(*top, WindowType::Lobby);
    return _daysPlayed < _options.days || !_pending.empty() || !backInTheLobby;
}

bool Autoplay::ActOnTopWindow() {
    Window* top = TopWindow();
    if (!top)
        return false;
    // A tap right after a pop-up closed would reach nothing: wait as a player's next tap would.
    if (Engine::Input::ArePointerPressesHeld())
        return true;
    std::optional<WindowType> type = TypeOf(*top);
    if (!type)
        return TapBackButton(*top);
    switch (*type) {
        case WindowType::License: {
            auto& terms = Engine::CheckedCast<Windows::LicenseAgreementWindow>(*top);
            Engine::Toggle* toggle = terms.licenseToggle.Get();
            Engine::Button* play = terms.playButton.Get();
            // One tap per look: this call turns the toggle on, and a later one finds it on and
            // goes for the play button.
            if (toggle && !toggle->IsOn() && Usable(&toggle->Owner()))
                Tap(toggle->Owner());
            else if (play && play->interactable && Usable(&play->Owner()))
                Tap(play->Owner());
            else
                return false;
            return true;
        }
        case WindowType::Lobby: {
            auto& lobby = Engine::CheckedCast<Lobby::LobbyWindow>(*top);
            Engine::Button* play = lobby.playButton.Get();
            if (_daysPlayed >= _options.days || !play || !Usable(&play->Owner()))
                return false;
            Tap(play->Owner());
            return true;
        }
        case WindowType::Game:
            PlayAtTheDesk();
            return !_pending.empty();
        case WindowType::Result:
            FinishDay();
            return true;
        default:
            // The day's pop-ups all close through their way back.
            return TapBackButton(*top);
    }
}

bool Autoplay::TapBackButton(const Window& window) {
    Engine::Button* back = window.backButton.Get();
    if (!back || !Usable(&back->Owner()))
        return false;
    Tap(back->Owner());
    return true;
}

void Autoplay::PlayAtTheDesk() {
    const GameController* controller = GameController::Instance();
    Window* top = TopWindow();
    if (!controller || !top)
        return;
    // A new window id means a new day, so the record starts afresh. This comes before the
    // CanAction() check, so the opening balance and passenger count are taken even if no decision
    // is possible yet.
    if (top->Id() != _dayWindow) {
        _dayWindow = top->Id();
        _day = Day{};
        _day.day = UserData::Instance().CurrentLevel();
        _day.passengers = controller->PassengersLefts();
        for (ItemType kind : controller->ProhibitedItems())
            _day.prohibited.emplace_back(Engine::EnumNameOf(kind));
        _day.wanted = controller->MostWantedPassengerName();
        _day.coinsAtStart = UserData::Instance().Coins();
    }
    // Refreshed on each look at the desk, so the last value is the balance before the result
    // screen. With 100 coins at the start, 150 here and 180 at the result, the line reports bonus
    // 50 and reward 30.
    _day.coinsBeforeResult = UserData::Instance().Coins();
    const Units::Passenger* passenger = controller->CurrentPassenger();
    if (!controller->CanAction() || !passenger)
        return;
    SwipeDirection rightSwipe =
        RightSwipe({passenger->passengerName, passenger->ItemType()},
                   {controller->ProhibitedItems(), controller->MostWantedPassengerName()});
    // At accuracy 1 no number is drawn. At 0.8, a draw of 0.5 decides right and one of 0.9 decides
    // wrong.
    bool decideRight = _options.accuracy >= 1 || _random.Value() < _options.accuracy;
    // Equality flips the direction for a wrong decision: if the right swipe is Left and
    // decideRight is false, false == false gives true and the bot swipes right.
    Swipe(decideRight == (rightSwipe == SwipeDirection::Right));
}

void Autoplay::FinishDay() {
    Window* top = TopWindow();
    auto& result = Engine::CheckedCast<Windows::ResultWindow>(*top);
    // The result screen can be on top for several looks before Next closes it; the id check keeps
    // the line and the day count to one per screen, while the tap below is repeated.
    if (top->Id() != _resultWindow) {
        _resultWindow = top->Id();
        int stars = static_cast<int>(std::count_if(result.stars.begin(), result.stars.end(),
                                                   [](const auto& star) { return star && star->IsOn(); }));
        int32_t coins = UserData::Instance().Coins();
        nlohmann::ordered_json line;
        line["day"] = _day.day;
        line["passengers"] = _day.passengers;
        line["prohibited"] = _day.prohibited;
        line["wanted"] = _day.wanted;
        line["right"] = _day.right;
        line["stars"] = stars;
        line["reward"] = coins - _day.coinsBeforeResult;
        line["coins"] = coins;
        // Everything else the day paid before its result: the caught wanted person's bonus.
        line["bonus"] = _day.coinsBeforeResult - _day.coinsAtStart;
        _printLine(line.dump());
        ++_daysPlayed;
    }
    Engine::Button* next = result.nextButton.Get();
    if (next && Usable(&next->Owner()))
        Tap(next->Owner());
}

void Autoplay::Tap(const Engine::GameObject& target) {
    Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(target).Center();
    _pending.push_back({InputEvent::Pointer(InputEvent::Type::PointerDown, centre)});
    _pending.push_back({InputEvent::Pointer(InputEvent::Type::PointerUp, centre)});
    // A frame for the screen to react before the bot looks again.
    _pending.push_back({});
    Progress();
}

// On a screen 1000 wide, a right swipe presses at x 500, moves through 570, 640, 710 and 780, and
// releases at 850. Dividing by kSwipeMoves + 1 keeps the last move short of the release point. A
// left swipe mirrors this and ends at 150.
void Autoplay::Swipe(bool right) {
    float width = static_cast<float>(Engine::Input::ScreenWidth());
    Engine::Vector2 from{width * 0.5f, 700};
    Engine::Vector2 reach{(right ? 1.0f : -1.0f) * width * 0.35f, 10};
    _pending.push_back({InputEvent::Pointer(InputEvent::Type::PointerDown, from)});
    for (int i = 1; i <= kSwipeMoves; ++i)
        _pending.push_back({InputEvent::Pointer(InputEvent::Type::PointerMove,
                                                from + reach * (static_cast<float>(i) / (kSwipeMoves + 1)))});
    _pending.push_back({InputEvent::Pointer(InputEvent::Type::PointerUp, from + reach)});
    _verdictPending = true;
    Progress();
}

void Autoplay::Progress() {
    _lastProgress = Engine::Time::UnscaledTimeSinceStart();
}

}  // namespace Checkpoint
