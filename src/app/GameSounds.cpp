/*
 * Turns game events into sound effects in two stages. Listeners and the per-frame Follow methods
 * only collect names in _cues; OnUpdate then sorts them, removes repeats and moves them to the
 * bounded _waiting queue. PlayWaiting starts at most one effect per frame from that queue. The
 * Follow methods compare the present state with the one remembered from the last frame, so a
 * lasting state gives one cue when it begins.
 */
#include "app/GameSounds.h"

#include <algorithm>
#include <array>

#include "data/Storage.h"
#include "engine/core/Time.h"
#include "engine/device/Audio.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/GameWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {

namespace {
using BaseModule::Windows::Window;

constexpr std::string_view kButton = "button";
/// The store's fixed text when a look costs more than the player has.
constexpr std::string_view kNotEnoughMoney = "Not enough money";

/// The order in which the effects of one moment are heard: the swipe first, what it led to after.
constexpr std::array<std::string_view, 12> kOrder = {"let-through", "turned-back", "stamp",  "right",
                                                     "wrong",       "star",        "caught", "day-end",
                                                     "purchase",    "not-enough",  "coins",  "button"};

// The position in kOrder: "let-through" gives 0 and "button" 11. A name missing from the list gets
// 12 and so plays after all the listed ones.
size_t RankOf(std::string_view effect) {
    return static_cast<size_t>(std::find(kOrder.begin(), kOrder.end(), effect) - kOrder.begin());
}

// Being in the open list is not enough: the lobby's object must also be active in the hierarchy,
// or its loop stops.
bool IsLobbyShown(BaseModule::Windows::WindowsManager& manager) {
    for (Window* window : manager.OpenWindows())
        if (IsWindow(*window, WindowType::Lobby) && window->Owner().ActiveInHierarchy())
            return true;
    return false;
}
}  // namespace

void GameSounds::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "windowsManager", windowsManager);
    Engine::Field(visitor, "gameController", gameController);
}

void GameSounds::OnCreate() {
    _userData = &UserData::Instance();
    // The starting balance is taken before listening begins, so only a later rise counts as coins
    // paid.
    _coins = _userData->Coins();
    Engine::Audio::SetMuted(!Storage::SoundsEnabled());
    Storage::OnSoundEnableChanged().Add(this, &GameSounds::StorageOnSoundEnableChanged);
    Storage::OnVibroEnableChanged().Add(this, &GameSounds::StorageOnVibroEnableChanged);
    _userData->onChanged.Add(this, &GameSounds::UserDataOnChanged);
    if (GameController* game = gameController.Get())
        game->onMakeChoose.Add(this, &GameSounds::GameControllerOnMakeChoose);
    _logSink = Engine::Log::AddSink([this](const Engine::LogLine& line) { LogOnLine(line); });
}

// Undoes OnCreate's subscriptions. The log sink holds a bare `this`, so it must be gone before the
// component is. _userData is still null if OnCreate did not run, hence its check.
void GameSounds::OnDestroy() {
    Engine::Log::RemoveSink(_logSink);
    Storage::OnSoundEnableChanged().Remove(this, &GameSounds::StorageOnSoundEnableChanged);
    Storage::OnVibroEnableChanged().Remove(this, &GameSounds::StorageOnVibroEnableChanged);
    if (_userData)
        _userData->onChanged.Remove(this, &GameSounds::UserDataOnChanged);
    if (GameController* game = gameController.Get())
        game->onMakeChoose.Remove(this, &GameSounds::GameControllerOnMakeChoose);
    Engine::Audio::StopLoop();
}

// For example, the cues "button", "coins", "purchase", "coins" lose the button, sort to
// "purchase", "coins", "coins", and reach the queue as "purchase", "coins".
void GameSounds::OnUpdate() {
    FollowDecision();
    FollowStamp();
    FollowWindows();
    // One moment's effects in their order; a button's tick only when its click brought nothing else.
    if (std::any_of(_cues.begin(), _cues.end(), [](const std::string& cue) { return cue != kButton; }))
        _cues.erase(std::remove(_cues.begin(), _cues.end(), kButton), _cues.end());
    std::stable_sort(_cues.begin(), _cues.end(),
                     [](const std::string& a, const std::string& b) { return RankOf(a) < RankOf(b); });
    // std::unique removes only neighbouring repeats, so it relies on the sort above.
    _cues.erase(std::unique(_cues.begin(), _cues.end()), _cues.end());
    for (std::string& cue : _cues)
        if (_waiting.size() < kMaxWaiting)
            _waiting.push_back(std::move(cue));
    _cues.clear();
    PlayWaiting();
}

void GameSounds::GameControllerOnMakeChoose(bool approved, std::string /*passangerName*/, ItemType /*item*/) {
    Cue(approved ? "let-through" : "turned-back");
    // The verdict is written by the game screen's own listener: read it once every listener has run.
    _decided = true;
}

// The flag is cleared even when there is no controller, so an old decision is not judged later.
// Without an open game screen the star count is 0, which resets the comparison for the next day. A
// jump from 1 star to 3 in one frame gives a single cue.
void GameSounds::FollowDecision() {
    const GameController* game = gameController.Get();
    if (_decided && game)
        Cue(game->IsCorrect() ? "right" : "wrong");
    _decided = false;
    BaseModule::Windows::WindowsManager* manager = windowsManager.Get();
    auto* screen =
        manager ? dynamic_cast<const Windows::GameWindow*>(GetOpennedWindow(*manager, WindowType::Game))
                : nullptr;
    int32_t stars = screen ? screen->StarsCount() : 0;
    if (stars > _starsBefore)
        Cue("star");
    _starsBefore = stars;
}

void GameSounds::FollowStamp() {
    // The stamp lands where the camera shakes: the officer's stamping state ends with both.
    const GameController* game = gameController.Get();
    const Engine::ClipPlayer* shake = game ? game->cameraShakeAnimation.Get() : nullptr;
    bool shaking = shake && shake->IsPlaying();
    // Only the change from still to shaking counts; a shake lasting many frames stamps once.
    if (shaking && !_stampShaking)
        Cue("stamp");
    _stampShaking = shaking;
}

// Handles each window object once: its opening cue, then listeners on its buttons and tabs.
// _seenWindows prevents a second subscription, which would call the handler twice for one click.
// Entries whose window is gone are dropped first. Without a manager the method returns early and
// leaves the loop as it is.
void GameSounds::FollowWindows() {
    BaseModule::Windows::WindowsManager* manager = windowsManager.Get();
    if (!manager)
        return;
    _seenWindows.erase(std::remove_if(_seenWindows.begin(), _seenWindows.end(),
                                      [](const Engine::Ref<Window>& seen) { return !seen; }),
                       _seenWindows.end());
    for (Window* window : manager->OpenWindows()) {
        bool seen = std::any_of(_seenWindows.begin(), _seenWindows.end(),
                                [window](const Engine::Ref<Window>& entry) { return entry.Get() == window; });
        if (seen)
            continue;
        _seenWindows.emplace_back(window);
        if (IsWindow(*window, WindowType::MostWantedCaptured))
            Cue("caught");
        if (IsWindow(*window, WindowType::Result))
            Cue("day-end");
        for (Engine::Button* button : window->Owner().GetComponentsInChildren<Engine::Button>(true))
            button->onClick.Add(this, &GameSounds::ButtonOnClick);
        // Toggles in a group are tabs, switched by a tap; the others are set by the game (the stars)
        // or tick through the setting they write.
        for (Engine::Toggle* toggle : window->Owner().GetComponentsInChildren<Engine::Toggle>(true))
            if (toggle->group)
                toggle->onValueChanged.Add(this, &GameSounds::TabOnValueChanged);
    }
    // Decided afresh each frame, not on opening, so the loop also follows a lobby that stays open
    // but is hidden.
    if (IsLobbyShown(*manager))
        Engine::Audio::PlayLoop("lobby");
    else
        Engine::Audio::StopLoop();
}

void GameSounds::UserDataOnChanged(UserData::Type type) {
    switch (type) {
        case UserData::Type::Coins: {
            int32_t coins = _userData->Coins();
            if (coins > _coins)
                Cue("coins");
            // Stored on a fall as well as a rise: going from 50 to 30 is silent, and a later 45 is
            // then heard as a gain over 30.
            _coins = coins;
            break;
        }
        case UserData::Type::Purchase:
            Cue("purchase");
            break;
        case UserData::Type::OfficerHat:
        case UserData::Type::OfficerAccessories:
        case UserData::Type::OfficerUniform:
        case UserData::Type::Desktop:
        case UserData::Type::Detector:
            // A look chosen in the store: the tap's answer, unless it was bought in the same tap.
            Cue(kButton);
            break;
        case UserData::Type::CurrentLevel:
            break;
    }
}

// The queue is emptied so that effects already waiting do not play after the switch. The tick is
// cued afterwards and is therefore heard when sound is turned on.
void GameSounds::StorageOnSoundEnableChanged(bool value) {
    Engine::Audio::SetMuted(!value);
    _waiting.clear();
    Cue(kButton);
}

void GameSounds::StorageOnVibroEnableChanged(bool /*value*/) {
    Cue(kButton);
}

void GameSounds::ButtonOnClick() {
    Cue(kButton);
}

void GameSounds::TabOnValueChanged(bool isOn) {
    // The tab that turns off stays silent, so one switch gives one tick.
    if (isOn)
        Cue(kButton);
}

// Matches the whole text and the warning level, so kNotEnoughMoney must stay equal to the line the
// store logs.
void GameSounds::LogOnLine(const Engine::LogLine& line) {
    if (line.level == Engine::LogLevel::Warning && line.text == kNotEnoughMoney)
        Cue("not-enough");
}

void GameSounds::Cue(std::string_view effect) {
    _cues.emplace_back(effect);
}

// Plays one effect and sets the earliest time for the next: after a start at 1.00 s the next waits
// until at least 1.12 s. An effect arriving after a longer pause plays at once.
void GameSounds::PlayWaiting() {
    double now = Engine::Time::UnscaledTimeSinceStart();
    if (_waiting.empty() || now < _nextAt)
        return;
    Engine::Audio::PlayEffect(_waiting.front());
    _waiting.pop_front();
    _nextAt = now + kGap;
}

}  // namespace Checkpoint
