// The keyboard and the back key as a player meets them, headless, through the input queue: a whole
// day played with keys alone, the back key pausing a day, closing a store card and asking before the
// game quits, and the pointer's guards (a double click on a pop-up, a drag too short to decide).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/RectLayout.h"
#include "game-support/HeadlessGame.h"
#include "game-support/WindowStack.h"
#include "gameplay/GameController.h"
#include "gameplay/Passenger.h"
#include "gameplay/SwipeFollower.h"
#include "screens/WindowType.h"

namespace Checkpoint {
namespace {

using Engine::KeyCode;
using Strings = std::vector<std::string>;

bool IsTop(const std::string& name) {
    Strings stack = OpenWindowNames();
    return !stack.empty() && stack.back() == name;
}

class KeysAndBackKeyTest : public testing::Test {
protected:
    KeysAndBackKeyTest() { game.Frames(2); }

    bool Active(const std::string& path) {
        Engine::GameObject* object = game.Host().GetScene().Find(path);
        return object && object->ActiveInHierarchy();
    }

    /// Whether the passenger at the desk must be turned back.
    static bool MustTurnBack() {
        const GameController* checkpoint = GameController::Instance();
        const Units::Passenger* passenger = checkpoint->CurrentPassenger();
        const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
        return passenger->passengerName == checkpoint->MostWantedPassengerName() ||
               std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) != prohibited.end();
    }

    /// Waits until the passenger at the desk can be decided, and a little more, as a player looks.
    bool WaitAtTheDesk() {
        bool ready = game.RunUntil([] { return GameController::Instance()->CanAction(); }, 60);
        game.Frames(10);
        return ready;
    }

    /// From the lobby to the day's desk: PLAY by Enter, the day's pop-ups by Space.
    void StartADayByKeys() {
        game.Key(KeyCode::Enter);
        ASSERT_TRUE(game.RunUntil([] { return IsTop("ProhibitedItems"); }, 30)) << OpenWindowNames().size();
        game.Key(KeyCode::Space);
        if (game.RunUntil([] { return IsTop("MostWanted"); }, 1))
            game.Key(KeyCode::Enter);
        ASSERT_EQ(OpenWindowNames(), Strings{"Game"});
    }

    /// A press, a move a frame for four frames and a release, `dx` logical pixels across the desk.
    void Drag(float dx) {
        using Type = Engine::InputEvent::Type;
        Engine::Vector2 from{540, 700};
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
        game.Frame();
        for (int i = 1; i <= 4; ++i) {
            game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerMove, from + Engine::Vector2{dx * i / 4, 0}));
            game.Frame();
        }
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, from + Engine::Vector2{dx, 0}));
        game.Frame();
    }

    ::Testing::HeadlessGame game;
};

TEST_F(KeysAndBackKeyTest, AWholeDayIsPlayedWithTheKeyboardAlone) {
    ASSERT_EQ(OpenWindowNames(), Strings{"Lobby"});
    UserData::Instance().SetCurrentLevel(3);  // a day with a wanted person, and its pop-ups
    game.Frames(2);
    int32_t coinsBefore = UserData::Instance().Coins();
    StartADayByKeys();

    // Each way of deciding in turn: ← and A turn back, → and D let through.
    GameController* checkpoint = GameController::Instance();
    int decided = 0;
    while (!IsTop("Result")) {
        // The caught pop-up opens once the arrest has played, and holds the day until it is closed.
        if (!game.RunUntil([&] { return checkpoint->CanAction() || IsTop("Result") || IsTop("MostWantedCaptured"); },
                           60) ||
            IsTop("Result"))
            break;
        if (IsTop("MostWantedCaptured")) {
            game.Key(KeyCode::Enter);
            continue;
        }
        game.Frames(10);
        bool back = MustTurnBack();
        bool arrows = decided % 2 == 0;
        game.Key(back ? (arrows ? KeyCode::Left : KeyCode::A) : (arrows ? KeyCode::Right : KeyCode::D));
        ASSERT_FALSE(checkpoint->CanAction()) << "the key decided passenger " << decided;
        EXPECT_TRUE(checkpoint->IsCorrect()) << "passenger " << decided;
        ++decided;
    }
    ASSERT_TRUE(game.RunUntil([] { return IsTop("Result"); }, 60));
    EXPECT_GT(decided, 0);
    EXPECT_TRUE(Active("WindowsManager/Result/Card/Stars/Star3/On")) << "every decision was right";

    game.Key(KeyCode::Enter);
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"});
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 4);
    EXPECT_GT(UserData::Instance().Coins(), coinsBefore);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST_F(KeysAndBackKeyTest, DecisionKeysDoNothingWhileAPopUpCoversTheDesk) {
    StartADayByKeys();
    ASSERT_TRUE(WaitAtTheDesk());
    game.Click("WindowsManager/Game/TopBar/ListButton");
    ASSERT_TRUE(IsTop("ProhibitedItems"));
    for (KeyCode key : {KeyCode::Left, KeyCode::Right, KeyCode::A, KeyCode::D})
        game.Key(key);
    EXPECT_TRUE(GameController::Instance()->CanAction()) << "nobody was decided under the pop-up";
    game.Key(KeyCode::Back);
    EXPECT_EQ(OpenWindowNames(), Strings{"Game"});
    game.Key(KeyCode::Right);
    EXPECT_FALSE(GameController::Instance()->CanAction());
}

TEST_F(KeysAndBackKeyTest, BackInADayPausesItResumeGoesOnAndToTheLobbyGivesItUp) {
    int32_t day = UserData::Instance().CurrentLevel();
    int32_t coins = UserData::Instance().Coins();
    StartADayByKeys();
    // Let the queue walk a little, then pause.
    game.Frames(30);
    GameController* checkpoint = GameController::Instance();
    int left = checkpoint->PassengersLefts();

    game.Key(KeyCode::Back);
    ASSERT_EQ(OpenWindowNames(), (Strings{"Game", "Pause"}));
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
    double gameTime = Engine::Time::TimeSinceStart();
    game.Frames(120);
    EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime) << "game time stands still under the pause";
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    // The back key on the pause is Resume; so is its button.
    game.Key(KeyCode::Back);
    EXPECT_EQ(OpenWindowNames(), Strings{"Game"});
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    game.Frames(10);
    EXPECT_GT(Engine::Time::TimeSinceStart(), gameTime);
    game.Key(KeyCode::Back);
    game.Click("WindowsManager/Pause/Card/ResumeButton");
    EXPECT_EQ(OpenWindowNames(), Strings{"Game"});
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    // The day goes on where it was: the first passenger is decided as usual.
    ASSERT_TRUE(WaitAtTheDesk());
    game.Key(MustTurnBack() ? KeyCode::Left : KeyCode::Right);
    EXPECT_TRUE(checkpoint->IsCorrect());
    EXPECT_EQ(checkpoint->PassengersLefts(), left) << "no passenger was lost to the pause";

    game.Key(KeyCode::Back);
    game.Click("WindowsManager/Pause/Card/ToLobbyButton");
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"});
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    EXPECT_FALSE(Active("GameController")) << "the checkpoint is put away";
    EXPECT_EQ(UserData::Instance().CurrentLevel(), day) << "the given-up day is played again";
    EXPECT_EQ(UserData::Instance().Coins(), coins);

    // And it plays again from its beginning.
    StartADayByKeys();
    EXPECT_EQ(OpenWindowNames(), Strings{"Game"});
}

TEST_F(KeysAndBackKeyTest, BackClosesAStoreCardFirstAndAsksBeforeTheGameQuits) {
    game.Click("WindowsManager/Lobby/MainLobby/StoreButtons/DeskButton");
    ASSERT_TRUE(Active("WindowsManager/Lobby/DeskPopup"));
    game.Key(KeyCode::Back);
    EXPECT_FALSE(Active("WindowsManager/Lobby/DeskPopup"));
    EXPECT_TRUE(Active("WindowsManager/Lobby/MainLobby"));
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"});

    // Enter on an open card is its Done.
    game.Click("WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton");
    ASSERT_TRUE(Active("WindowsManager/Lobby/OfficerPopup"));
    game.Key(KeyCode::Enter);
    EXPECT_FALSE(Active("WindowsManager/Lobby/OfficerPopup"));
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"}) << "Enter closed the card without starting a day";

    game.Key(KeyCode::Back);
    EXPECT_EQ(OpenWindowNames(), (Strings{"Lobby", "QuitQuestion"}));
    game.Key(KeyCode::Back);
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"}) << "back on the question stays";
    game.Key(KeyCode::Back);
    game.Click("WindowsManager/QuitQuestion/Card/StayButton");
    EXPECT_EQ(OpenWindowNames(), Strings{"Lobby"});
    EXPECT_FALSE(Engine::Application::IsQuitRequested());

    game.Key(KeyCode::Back);
    game.Key(KeyCode::Enter);
    EXPECT_TRUE(Engine::Application::IsQuitRequested()) << "Enter is the question's QUIT";
}

TEST_F(KeysAndBackKeyTest, ADoubleClickOnGotItLeavesTheWantedCardOpen) {
    using Type = Engine::InputEvent::Type;
    UserData::Instance().SetCurrentLevel(3);
    game.Frames(2);
    game.Key(KeyCode::Enter);
    ASSERT_TRUE(game.RunUntil([] { return IsTop("ProhibitedItems"); }, 30));
    Engine::GameObject* ok = game.Host().GetScene().Find("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_NE(ok, nullptr);
    Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(*ok).Center();
    // Two clicks a frame apart each, as a quick double click is: well inside a quarter of a second.
    for (int click = 0; click < 2; ++click) {
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, centre));
        game.Frame();
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, centre));
        game.Frame();
    }
    game.Frames(5);
    EXPECT_EQ(OpenWindowNames(), (Strings{"Game", "MostWanted"})) << "the second click reached nothing";
    // Once the moment has passed, a click reaches the card as usual.
    game.Click("WindowsManager/MostWanted/Card/OkButton");
    EXPECT_EQ(OpenWindowNames(), Strings{"Game"});
}

TEST_F(KeysAndBackKeyTest, AShortDragDecidesNothingAndALongOneDecides) {
    StartADayByKeys();
    ASSERT_TRUE(WaitAtTheDesk());
    GameController* checkpoint = GameController::Instance();
    bool back = MustTurnBack();
    for (float dx : {8.0f, 20.0f, 50.0f}) {
        Drag(back ? -dx : dx);
        EXPECT_TRUE(checkpoint->CanAction()) << "a drag of " << dx << " pixels decided";
    }
    Drag(back ? -200.0f : 200.0f);
    EXPECT_FALSE(checkpoint->CanAction());
    EXPECT_TRUE(checkpoint->IsCorrect());
}

TEST_F(KeysAndBackKeyTest, WhileTheFingerIsDownThePassportFollowsItAndSpringsBackWhenReleasedShort) {
    using Type = Engine::InputEvent::Type;
    StartADayByKeys();
    ASSERT_TRUE(WaitAtTheDesk());
    Engine::GameObject* passport = game.Host().GetScene().Find("GameController/Passport");
    ASSERT_NE(passport, nullptr);
    const SwipeFollower* follower = passport->GetComponent<SwipeFollower>();
    ASSERT_NE(follower, nullptr);
    float home = passport->GetTransform().LocalPosition().x;

    struct Case {
        float dx;
        const char* cue;
        const char* otherCue;
    };
    for (const Case& c : {Case{50, "ApproveCue", "RejectCue"}, Case{-50, "RejectCue", "ApproveCue"}}) {
        Engine::Vector2 from{540, 700};
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
        game.Frame();
        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerMove, from + Engine::Vector2{c.dx, 0}));
        game.Frames(2);
        float shifted = passport->GetTransform().LocalPosition().x - home;
        EXPECT_GT(shifted * c.dx, 0) << "the passport follows the finger " << c.dx;
        EXPECT_NE(passport->GetTransform().LocalRotation().z, 0) << "with a tilt";
        EXPECT_TRUE(Active(std::string("GameController/Passport/") + c.cue));
        EXPECT_FALSE(Active(std::string("GameController/Passport/") + c.otherCue));

        game.Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, from + Engine::Vector2{c.dx, 0}));
        game.Frames(60);
        EXPECT_TRUE(GameController::Instance()->CanAction()) << "released short, nobody was decided";
        EXPECT_EQ(passport->GetTransform().LocalPosition().x, home) << "and the passport is back";
        EXPECT_EQ(follower->OffsetX(), 0);
        EXPECT_FALSE(Active(std::string("GameController/Passport/") + c.cue));
    }
}

}  // namespace
}  // namespace Checkpoint
