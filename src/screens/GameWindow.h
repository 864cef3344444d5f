#pragma once

// [SECTION] index: parameters and the star rule, designer-set widgets, window hooks, handlers.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tools/ResourceManager.h"
#include "base/ui/ProgressBar.h"
#include "base/ui/Window.h"
#include "catalogue/GameConfig.h"
#include "catalogue/PlaneConfig.h"
#include "data/UserData.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/GameController.h"
#include "gameplay/ItemType.h"
#include "gameplay/ProhibitedItem.h"
#include "screens/GameWindowParameters.h"
#include "screens/ResultWindow.h"

namespace Checkpoint::Windows {

/// The screen of a day being played, and the judge of every decision: the game controller reports
/// which way the player swiped and reads the verdict back from IsCorrect, which this screen writes.
///
/// One copy serves one day: created (subscribes) → Show (loads the day) → opening animation ends
/// (prohibited items, then from day 3 the wanted person) → game runs (one verdict a passenger, stars
/// only grow) → day ends (result screen) → destroyed with the window (unsubscribes). Two live copies
/// would both judge, so the templates' window settings close a day's copy before the next opens.
class GameWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(GameWindow, BaseModule::Windows::Window)
public:
    // [SECTION] parameters and the star rule
    /// Its own header, so that the screens that open a day need not see this one.
    using WindowParameters = GameWindowParameters;

    /// The stars after a decision, from the bar's whole percent and the stars so far: 100 gives 3,
    /// 50 to 99 give 2, 25 to 49 give 1, anything else keeps `current`.
    static int32_t StarsForPercent(int32_t percent, int32_t current);

    /// The most passengers a plane may bring in one day.
    static constexpr int32_t kMaxPassengers = 1000;
    static constexpr Engine::Color kRightColor{0, 0, 0, 1};
    static constexpr Engine::Color kWrongColor{1.0f, 0.298f, 0.141f, 1.0f};
    static constexpr Engine::Color kCaughtColor{0.18f, 0.62f, 0.36f, 1.0f};

    void VisitFields(Engine::FieldVisitor& visitor);

    // [SECTION] designer-set widgets
    Engine::Ref<Engine::Text> dayLabel;
    Engine::Ref<Engine::Text> coinsCount;
    Engine::Ref<Engine::Button> listButton;
    Engine::Ref<BaseModule::Tools::UI::ProgressBar> starsProgress;
    /// At least three: star 1, 2 and 3 of the day.
    std::vector<Engine::Ref<Engine::Toggle>> stars;
    /// Its parent object is the photo's frame, shown on days with a wanted person.
    Engine::Ref<Engine::Image> mostWantedPhoto;
    std::vector<Engine::Ref<ProhibitedItem>> items;
    Engine::Ref<Engine::GameObject> mainContainer;
    Engine::Ref<Engine::ClipPlayer> stampAnimation;
    Engine::Ref<Engine::ClipPlayer> fingerAnimation;
    Engine::Ref<Engine::ClipPlayer> shakeProgress;
    Engine::Ref<Engine::ClipPlayer> bulbAnimation;
    Engine::Ref<Engine::Text> bulbText;
    /// Why a decision was wrong, in words, beside the phrase; empty after a right one.
    Engine::Ref<Engine::Text> reasonText;
    /// The wanted frame's band: "WANTED", then CAUGHT or ESCAPED once the wanted person has been decided.
    Engine::Ref<Engine::Text> wantedBand;
    /// The day's rule icons: a tap opens the prohibited items with their names, as the list button does.
    Engine::Ref<Engine::Button> itemsButton;

    // [SECTION] window hooks
    /// Sets the day up; anything but a WindowParameters record throws before anything changes.
    void Show(const std::any& parameters) override;
    /// Pauses the day (GameWindowKeys.cpp).
    bool OnBackKey() override;

    int32_t StarsCount() const { return _starsCount; }
    /// The reason shown for a wrong decision on a passenger carrying `item`: the wanted person (let
    /// through), the item's prohibited kind (let through) or nothing prohibited (turned back).
    static std::string WrongReason(bool wantedPerson, bool female, bool prohibited, ItemType item);

protected:
    void OnWindowCreated() override;
    void OnDestroy() override;

private:
    // [SECTION] handlers
    void ListButtonOnClick();
    void GameControllerOnInitialAnimFinished();
    void GameControllerOnGameStarted();
    void GameControllerOnPassengerAtXRay(ItemType item);
    void GameControllerOnMakeChoose(bool approved, std::string passangerName, ItemType item);
    void GameControllerOnGameFinished();
    void UserDataOnChanged(UserData::Type type);

    void ProhibitedItemsOnClosed();
    bool HasWantedPerson() const;
    void ShowCoins();
    void CloseWindowsAbove();
    void ShowWantedOutcome(bool caught, bool female);
    void OpenCaughtAfterArrest(bool female);

    UserData* _userData = nullptr;
    Engine::Ref<BaseModule::Tools::ResourceManager> _resourceManager;
    const std::vector<std::string> _approveRightTexts{"NICE DAY", "SAFE FLIGHT", "GOOD TRIP", "OK"};
    const std::vector<std::string> _rejectRightTexts{"SCRAM", "GO AWAY", "BUSTED"};
    const std::vector<std::string> _wrongTexts{"OMG", "OH NO", "MY BAD"};
    Engine::Ref<GameController> _gameController;
    GameConfig _gameConfig;
    int32_t _starsCount = 0;
    int32_t _rightCount = 0;
    int32_t _wrongCount = 0;
    WantedOutcome _wantedOutcome = WantedOutcome::None;
    bool _wantedFemale = false;
    PlaneConfig _planeConfig;
};

}  // namespace Checkpoint::Windows
