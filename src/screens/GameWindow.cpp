/*
 * Runs one day of play: it loads a level into the game controller, opens the pop-ups that come
 * before play, judges each decision and hands the totals to the result screen. After Show, control
 * arrives through events of the controller, the buttons and the user data. Show relies on the
 * references fetched in OnWindowCreated, so creation has to come first. The decision handler
 * builds up the counts, stars and wanted outcome, and the finish handler reads them when the day
 * ends.
 */
#include "screens/GameWindow.h"

#include <stdexcept>

#include "base/extensions/Extensions.h"
#include "base/ui/WindowsManager.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Wait.h"
#include "engine/scene/EnumName.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "gameplay/DeskRule.h"
#include "screens/DayLabel.h"
#include "screens/ItemMarkers.h"
#include "screens/LocalizedTexts.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/MostWantedWindow.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowsByType.h"
#include "statistics/StatEvents.h"
#include "statistics/Statistic.h"

namespace Checkpoint::Windows {

namespace {
using BaseModule::Extensions::Extensions;
using Statistics::StatEvents;
using Statistics::Statistic;

// The day's progress events go to the app-analytics service only.
void SendProgress(std::string_view name) {
    Statistic::SendEvent(StatEvents::ProgressGroup, name, {Statistic::Type::AppMetrica});
}
}  // namespace

// Picks by range and does not compare with the current count: 60 percent with 3 stars so far
// returns 2. That stars only grow rests on the bar, which this screen only moves forward within a
// day.
int32_t GameWindow::StarsForPercent(int32_t percent, int32_t current) {
    if (percent == 100)
        return 3;
    if (percent >= 50 && percent <= 99)
        return 2;
    if (percent >= 25 && percent <= 49)
        return 1;
    return current;
}

void GameWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "dayLabel", dayLabel);
    Engine::Field(visitor, "coinsCount", coinsCount);
    Engine::Field(visitor, "listButton", listButton);
    Engine::Field(visitor, "starsProgress", starsProgress);
    Engine::Field(visitor, "stars", stars);
    Engine::Field(visitor, "mostWantedPhoto", mostWantedPhoto);
    Engine::Field(visitor, "items", items);
    Engine::Field(visitor, "mainContainer", mainContainer);
    Engine::Field(visitor, "stampAnimation", stampAnimation);
    Engine::Field(visitor, "fingerAnimation", fingerAnimation);
    Engine::Field(visitor, "shakeProgress", shakeProgress);
    Engine::Field(visitor, "bulbAnimation", bulbAnimation);
    Engine::Field(visitor, "bulbText", bulbText);
    Engine::Field(visitor, "reasonText", reasonText);
    Engine::Field(visitor, "wantedBand", wantedBand);
    Engine::Field(visitor, "itemsButton", itemsButton);
}

// Without a controller the window is still created, just without the game events; Show is where
// its absence becomes an error. Each subscription made here has its matching removal in OnDestroy,
// so a new event needs a line in both.
void GameWindow::OnWindowCreated() {
    _userData = &UserData::Instance();
    _resourceManager = BaseModule::Tools::ResourceManager::Instance();
    _gameController = GameController::Instance();
    _gameConfig = GameConfig::Load();
    if (GameController* game = _gameController.Get()) {
        game->onMakeChoose.Add(this, &GameWindow::GameControllerOnMakeChoose);
        game->onGameStarted.Add(this, &GameWindow::GameControllerOnGameStarted);
        game->onGameFinished.Add(this, &GameWindow::GameControllerOnGameFinished);
        game->onInitialAnimFinished.Add(this, &GameWindow::GameControllerOnInitialAnimFinished);
        game->onPassengerAtXRay.Add(this, &GameWindow::GameControllerOnPassengerAtXRay);
    }
    _userData->onChanged.Add(this, &GameWindow::UserDataOnChanged);
}

// The controller is checked again because it may be gone before this window, and the user data
// pointer is still null if OnWindowCreated never ran.
void GameWindow::OnDestroy() {
    if (GameController* game = _gameController.Get()) {
        game->onMakeChoose.Remove(this, &GameWindow::GameControllerOnMakeChoose);
        game->onGameStarted.Remove(this, &GameWindow::GameControllerOnGameStarted);
        game->onGameFinished.Remove(this, &GameWindow::GameControllerOnGameFinished);
        game->onInitialAnimFinished.Remove(this, &GameWindow::GameControllerOnInitialAnimFinished);
        game->onPassengerAtXRay.Remove(this, &GameWindow::GameControllerOnPassengerAtXRay);
    }
    if (_userData)
        _userData->onChanged.Remove(this, &GameWindow::UserDataOnChanged);
}

void GameWindow::Show(const std::any& parameters) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so the caller gets the message below.
    const auto* record = std::any_cast<WindowParameters>(&parameters);
    if (!record)
        throw std::invalid_argument("GameWindow.Show expects GameWindow.WindowParameters");
    GameController* game = _gameController.Get();
    if (!game)
        throw std::logic_error("GameWindow needs a game controller in the scene");
    // Checked before the plane is stored and the controller's object activated, so a bad plane
    // leaves both untouched. A range such as 5-5 is valid and gives a fixed count.
    const BaseModule::Extensions::LimitsInt& range = record->planeConfig.passenersRange;
    // A day without passengers would never end; one beyond any queue is a typo in the configuration.
    if (range.min < 1 || range.max < range.min || range.max > kMaxPassengers)
        throw std::invalid_argument(
            Engine::Format("Plane '{0}' has passenersRange {1}-{2}; a day needs 1 to {3}",
                           record->planeConfig.name, range.min, range.max, kMaxPassengers));
    // Kept as a copy because the result screen receives the same plane at the end of the day.
    _planeConfig = record->planeConfig;
    game->Owner().SetActive(true);

    if (Engine::Text* label = dayLabel.Get())
        label->text = DayText(_userData->CurrentLevel());
    ShowCoins();
    if (Engine::Button* button = listButton.Get())
        button->onClick.Add(this, &GameWindow::ListButtonOnClick);
    if (Engine::Button* button = itemsButton.Get())
        button->onClick.Add(this, &GameWindow::ListButtonOnClick);

    // Both ends included: the shared draw's upper bound is exclusive. One draw each, in this order.
    int32_t passengers =
        Engine::Random::Range(_planeConfig.passenersRange.min, _planeConfig.passenersRange.max + 1);
    // Gives 1, 2 or 3 prohibited kinds, as 4 is excluded. In the same way a passenger range of 5-8
    // is drawn with the bounds 5 and 9.
    int32_t prohibited = Engine::Random::Range(1, 4);
    // The full length is the number of passengers and a right decision adds one, so only a day
    // without mistakes fills the bar.
    if (BaseModule::Tools::UI::ProgressBar* bar = starsProgress.Get())
        bar->Init(0, static_cast<float>(passengers));
    // The markers and the photo below read the day's kinds and the wanted name back from the
    // controller, so the level has to be loaded before them.
    game->LoadLevel(passengers, prohibited, GameConfig::HasWantedPassenger(_userData->CurrentLevel()));

    ShowMarkers(items, game->ProhibitedItems());
    const std::string& wanted = game->MostWantedPassengerName();
    // An empty name means nobody is wanted today, and the frame then stays as it was. A photo
    // without a parent object still gets its sprite.
    if (Engine::Image* photo = mostWantedPhoto.Get(); photo && !wanted.empty()) {
        if (Engine::GameObject* frame = photo->Owner().Parent())
            frame->SetActive(true);
        if (BaseModule::Tools::ResourceManager* sprites = _resourceManager.Get())
            photo->sprite = sprites->GetSprite(wanted);
    }
}

// Passes no closing callback, unlike the opening at the start of the day: looking at the list
// again must not start the game again.
void GameWindow::ListButtonOnClick() {
    if (GameController* game = _gameController.Get())
        OpenWindow(ManagerOf(*this), WindowType::ProhibitedItems,
                   ProhibitedItemsWindow::WindowParameters{game->ProhibitedItems(), nullptr});
}

// Begins the chain that leads to play: the prohibited items open here, and their closing goes on
// to ProhibitedItemsOnClosed. The progress events are sent before the controller is looked up, so
// they go out even without one.
void GameWindow::GameControllerOnInitialAnimFinished() {
    int32_t day = _userData->CurrentLevel();
    SendProgress(StatEvents::ProgressLoadLevel);
    SendProgress(Engine::Format(StatEvents::ProgressLoadLevelNumber, day));
    GameController* game = _gameController.Get();
    if (!game)
        return;
    // The pop-up may outlive this screen (a way out that closes the day first); then it starts nothing.
    Engine::Ref<GameWindow> self = this;
    OpenWindow(ManagerOf(*this), WindowType::ProhibitedItems,
               ProhibitedItemsWindow::WindowParameters{game->ProhibitedItems(), [self] {
                                                           if (GameWindow* screen = self.Get())
                                                               screen->ProhibitedItemsOnClosed();
                                                       }});
}

// Starts the game directly when nobody is wanted; otherwise the start is left to the callback of
// the wanted pop-up. Each path asks for it once, so a further step before play belongs in this
// chain.
void GameWindow::ProhibitedItemsOnClosed() {
    GameController* game = _gameController.Get();
    if (!game)
        return;
    if (!HasWantedPerson()) {
        game->StartGame();
        return;
    }
    // Requested while the prohibited-items pop-up is still on top: it opens as soon as that one closes.
    Engine::Ref<GameController> controller = game;
    OpenWindow(ManagerOf(*this), WindowType::MostWanted,
               MostWantedWindow::WindowParameters{game->MostWantedPassengerName(),
                                                  _gameConfig.mostWantedReward, [controller] {
                                                      if (GameController* g = controller.Get())
                                                          g->StartGame();
                                                  }});
}

void GameWindow::GameControllerOnGameStarted() {
    if (Engine::GameObject* container = mainContainer.Get())
        container->SetActive(true);
}

// A hint for day 1 only: the finger shows a left swipe for a prohibited item and a right swipe for
// another. It plays while the controller reports two or more passengers left and is skipped at
// one. The next decision hides it.
void GameWindow::GameControllerOnPassengerAtXRay(ItemType item) {
    GameController* game = _gameController.Get();
    Engine::ClipPlayer* finger = fingerAnimation.Get();
    if (!game || !finger || _userData->CurrentLevel() != 1 || game->PassengersLefts() < 2)
        return;
    finger->Owner().SetActive(true);
    finger->Play(IsProhibited(item, game->ProhibitedItems()) ? "FingerSwipeLeft" : "FingerSwipeRight");
}

// Judges first and shows afterwards: the verdict goes to the controller before any label or
// animation changes. The widgets are optional one by one, so a missing label or clip does not stop
// the counting.
void GameWindow::GameControllerOnMakeChoose(bool approved, std::string passangerName, ItemType item) {
    GameController* game = _gameController.Get();
    if (!game)
        return;
    if (Engine::ClipPlayer* finger = fingerAnimation.Get())
        finger->Owner().SetActive(false);

    const DeskPassenger atDesk{passangerName, item};
    const DeskDay day{game->ProhibitedItems(), game->MostWantedPassengerName()};
    // Kept apart from the verdict because the band, the reason and the arrest pop-up depend on who
    // the passenger was, not only on whether the player was right.
    bool wantedPerson = IsWantedPerson(atDesk, day);
    bool right = IsRightDecision(approved, atDesk, day);
    game->SetIsCorrect(right);
    const Units::Passenger* passenger = game->CurrentPassenger();
    // Without a current passenger this is false, and the texts below use that form.
    bool female = passenger && passenger->female;
    // The conditional selects the counter itself, so exactly one of the two grows with each judged
    // decision.
    ++(right ? _rightCount : _wrongCount);
    // Turning a wanted person back counts as caught, letting them through as escaped.
    if (wantedPerson)
        ShowWantedOutcome(!approved, female);

    BaseModule::Tools::UI::ProgressBar* bar = starsProgress.Get();
    std::string phrase;
    if (right) {
        if (bar)
            bar->IncrementProgress(1, false);
        phrase = Extensions::Random(approved ? _approveRightTexts : _rejectRightTexts);
    } else {
        if (Engine::ClipPlayer* shake = shakeProgress.Get())
            shake->Play();
        phrase = Extensions::Random(_wrongTexts);
    }
    if (Engine::Text* label = bulbText.Get()) {
        // The phrase serves twice: the lookup key is derived from it, and it is passed along as
        // the English wording. Editing a phrase in the lists can therefore change the key that its
        // translations need.
        label->text = LocalizedOr(PassengerKey(PhraseKey(phrase), female), phrase);
        label->color = right ? kRightColor : kWrongColor;
    }
    // A right decision writes an empty text, so the reason for an earlier mistake does not stay on
    // screen.
    if (Engine::Text* label = reasonText.Get())
        label->text = right ? std::string()
                            : WrongReason(wantedPerson, female, IsProhibited(item, day.prohibited), item);
    if (Engine::ClipPlayer* bulb = bulbAnimation.Get())
        bulb->Play();

    // Has to follow the bar's step, or the stars would lag one decision behind. With 4 passengers,
    // right decisions bring 25, 50, 75 and 100 percent, which give 1, 2, 2 and 3 stars. Without a
    // bar the percent is 0, which keeps the count.
    _starsCount = StarsForPercent(bar ? bar->ProgressPercent() : 0, _starsCount);
    // Stars are only switched on here, and those already lit are simply set again. The second
    // bound keeps the index inside a list shorter than the count.
    for (int32_t i = 0; i < _starsCount && i < static_cast<int32_t>(stars.size()); ++i)
        if (Engine::Toggle* star = stars[static_cast<size_t>(i)].Get())
            star->SetIsOn(true);

    // The clip follows the verdict, not the swipe: rightly turning a passenger back plays
    // ApproveAnimation too.
    if (Engine::ClipPlayer* stamp = stampAnimation.Get())
        stamp->Play(right ? "ApproveAnimation" : "RejectAnimation");

    if (wantedPerson && right)
        OpenCaughtAfterArrest(female);
}

// Called only from GameControllerOnMakeChoose, which has already returned if there is no
// controller, so the reference is used here without a check.
void GameWindow::OpenCaughtAfterArrest(bool female) {
    // The pop-up holds the game still: opened at once it would cover the arrest, so it waits until the
    // policeman has the passenger (the checkpoint lets go of its current passenger then).
    Engine::Ref<Units::Passenger> arrested = _gameController.Get()->CurrentPassenger();
    StartRoutine([this, arrested, female]() {
        // Looked up again on every run, since the controller may disappear during the frames of
        // waiting; the pop-up is then dropped.
        GameController* game = _gameController.Get();
        if (!game)
            return Engine::Wait::Done();
        // Waits only while the passenger of that decision still exists and is still the current
        // one. A destroyed passenger, none at all or the next one ends the wait, so it cannot hang
        // on somebody who has left.
        if (arrested.Get() && game->CurrentPassenger() == arrested.Get())
            return Engine::Wait::NextFrame();
        OpenWindow(ManagerOf(*this), WindowType::MostWantedCaptured,
                   MostWantedCapturedWindow::WindowParameters{game->MostWantedPassengerName(),
                                                              _gameConfig.mostWantedReward, female});
        return Engine::Wait::Done();
    });
}

// The outcome is stored before the band is looked up, so the result screen learns it even when the
// template has no band.
void GameWindow::ShowWantedOutcome(bool caught, bool female) {
    _wantedOutcome = caught ? WantedOutcome::Caught : WantedOutcome::Escaped;
    _wantedFemale = female;
    if (Engine::Text* band = wantedBand.Get()) {
        band->text = caught ? LocalizedOr(PassengerKey("wanted_caught", female), "CAUGHT")
                            : LocalizedOr(PassengerKey("wanted_escaped", female), "ESCAPED");
        band->color = caught ? kCaughtColor : kWrongColor;
    }
}

// The order sets the priority: a wanted person who also carries a prohibited item is reported as
// the wanted person, not by the item.
std::string GameWindow::WrongReason(bool wantedPerson, bool female, bool prohibited, ItemType item) {
    if (wantedPerson)
        return LocalizedOr(PassengerKey("reason_wanted", female), "Wanted person");
    if (!prohibited)
        return LocalizedOr("reason_nothing", "Nothing prohibited");
    // The enum's name goes into both the key and the English wording, so renaming a kind also
    // changes the key its translation is found under. A kind named Knives would use
    // "reason_Knives" and "Knives are not allowed".
    std::string kind = Engine::EnumNameOf(item);
    return LocalizedOr("reason_" + kind, kind + " are not allowed");
}

// Pop-ups are closed before the result is requested, so that it can open directly over this
// screen. The wanted outcome passed on is still None if no wanted person was decided.
void GameWindow::GameControllerOnGameFinished() {
    int32_t day = _userData->CurrentLevel();
    SendProgress(StatEvents::ProgressLevelPassed);
    SendProgress(Engine::Format(StatEvents::ProgressLevelPassedNumber, day));
    CloseWindowsAbove();
    OpenWindow(ManagerOf(*this), WindowType::Result,
               ResultWindow::WindowsParameters{_starsCount, _planeConfig, _rightCount, _wrongCount,
                                               _wantedOutcome, _wantedFemale});
}

// Other changes are ignored; in particular, the day label keeps the number that Show wrote.
void GameWindow::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::Coins)
        ShowCoins();
}

void GameWindow::CloseWindowsAbove() {
    // A pop-up still open over this screen (the list, opened as the last passenger left) would take
    // the result screen's place on top, and this screen would outlive its day under the next one.
    BaseModule::Windows::WindowsManager& manager = ManagerOf(*this);
    // Taken before anything closes, because closing one pop-up can bring up a queued one. Two open
    // windows and one queued allow at most 3 rounds, and the bound also ends the loop if a window
    // does not close.
    size_t limit = manager.OpenWindows().size() + manager.QueuedPopupCount();
    for (size_t i = 0; i < limit; ++i) {
        // Fetched afresh in each round, as the last Close may have changed the list.
        std::vector<BaseModule::Windows::Window*> open = manager.OpenWindows();
        // Stops at this screen and at anything that is not a pop-up, so no full screen is closed
        // from here.
        if (open.empty() || open.back() == this || !open.back()->isPopup)
            return;
        // Its own way out: a caught pop-up resumes the game and pays, as if the player closed it.
        open.back()->Close();
    }
}

// Needs both the day's rule and a name from the loaded level; otherwise the wanted pop-up would
// open with nobody to show. A missing controller counts as nobody wanted.
bool GameWindow::HasWantedPerson() const {
    const GameController* game = _gameController.Get();
    return GameConfig::HasWantedPassenger(_userData->CurrentLevel()) && game &&
           !game->MostWantedPassengerName().empty();
}

void GameWindow::ShowCoins() {
    if (Engine::Text* label = coinsCount.Get())
        label->text = std::to_string(_userData->Coins());
}

}  // namespace Checkpoint::Windows
