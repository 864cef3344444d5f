// From the very first start to the third day, through the screens, headless: taps on the real
// buttons and swipes through the input queue, as a player's finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "catalogue/GameConfig.h"
#include "data/PreferenceKeys.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game-support/HeadlessGame.h"
#include "game-support/WindowStack.h"
#include "gameplay/GameController.h"
#include "screens/GameWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

using Strings = std::vector<std::string>;

// Looks through the whole stack, not just its top, so a window still counts as open while a pop-up
// covers it.
bool IsOpen(const std::string& name) {
    Strings stack = OpenWindowNames();
    return std::find(stack.begin(), stack.end(), name) != stack.end();
}

// Holds one game on an initially empty store. The game lives through the whole test, so level,
// coins and the accepted terms carry over from one day to the next.
class ScreensDayTest : public testing::Test {
protected:
    ScreensDayTest() : game(CHECKPOINT_SOURCE_DIR "/resources", &store, {}, false) {}

    // A path that finds nothing counts as inactive, the same as a hidden object. The test
    // therefore expects the same path to be active later, which shows that the path itself is
    // right.
    bool Active(const std::string& path) {
        Engine::GameObject* object = game.Host().GetScene().Find(path);
        return object && object->ActiveInHierarchy();
    }

    /// Decides every passenger with the right swipe until the result screen opens; returns the
    /// passengers decided. `onCaught` runs when turning the wanted person back opened the caught pop-up.
    int PlayToTheResult(const std::function<void()>& onCaught = {}) {
        GameController* checkpoint = GameController::Instance();
        int decided = 0;
        // After the last passenger there is no further decision, only the result screen, so both
        // the loop and the wait inside it watch for either one.
        while (!IsOpen("Result")) {
            bool ready = game.RunUntil([&] { return checkpoint->CanAction() || IsOpen("Result"); }, 60);
            // A wait that runs out also ends the loop. The count returned is then short, and the
            // caller's comparison with the day's passengers fails.
            if (!ready || IsOpen("Result"))
                break;
            game.Frames(10);  // the passport opens and the scanner shows before the player decides
            // Everything needed from the passenger is read before the swipe, because after an
            // arrest there is no current passenger any more.
            const Units::Passenger* passenger = checkpoint->CurrentPassenger();
            const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
            bool wanted = passenger->passengerName == checkpoint->MostWantedPassengerName();
            // The wanted person is turned back whatever they carry; anyone else only when their
            // item type is among today's prohibited kinds.
            bool reject = wanted || std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) !=
                                        prohibited.end();
            // Swipe takes true to let through and false to turn back, hence the negation.
            game.Swipe(!reject);
            EXPECT_FALSE(checkpoint->CanAction()) << "the swipe decided passenger " << decided;
            EXPECT_TRUE(checkpoint->IsCorrect()) << "the screen judged the right swipe right";
            ++decided;
            if (wanted) {
                EXPECT_FALSE(IsOpen("MostWantedCaptured")) << "the arrest plays before the pop-up covers it";
                EXPECT_TRUE(game.RunUntil([] { return IsOpen("MostWantedCaptured"); }, 30));
                EXPECT_EQ(checkpoint->CurrentPassenger(), nullptr) << "the policeman has taken the passenger";
                // The callback has to close the pop-up: game time stands still while it shows, so
                // the next passenger would not arrive.
                if (onCaught)
                    onCaught();
            }
        }
        return decided;
    }

    // Declared before the game, which receives its address: members are built in this order and
    // destroyed in reverse, so the store outlives the game that uses it.
    Engine::MemoryPreferenceStore store;
    ::Testing::HeadlessGame game;
};

// The three days form one test because each starts from the level and coins the previous one left.
TEST_F(ScreensDayTest, FromTheTermsToTheThirdDayThroughTheScreensAndTheLobby) {
    // Loaded here so that the expected ranges and rewards follow the catalogue instead of being
    // repeated as numbers.
    const GameConfig config = GameConfig::Load();
    UserData& user = UserData::Instance();
    game.Frames(2);

    // The terms screen of a new store: play waits for the toggle.
    ASSERT_EQ(OpenWindowNames(), (Strings{"License"}));
    game.Click("WindowsManager/License/PlayButton");
    EXPECT_EQ(OpenWindowNames(), (Strings{"License"})) << "play is disabled until the terms are accepted";
    EXPECT_FALSE(store.HasKey(PreferenceKeys::LicenseAgreementShown));
    game.Click("WindowsManager/License/LicenseToggle");
    game.Click("WindowsManager/License/PlayButton");
    EXPECT_EQ(store.GetInt(PreferenceKeys::LicenseAgreementShown, 0), 1) << "the agreement is stored";
    ASSERT_EQ(OpenWindowNames(), (Strings{"Game"})) << "day 1 starts at once, without the lobby";
    EXPECT_EQ(user.CurrentLevel(), 1);

    // Day 1: the prohibited items, then the day.
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    EXPECT_FALSE(Active("WindowsManager/Game/MainContainer")) << "nothing starts before it is closed";
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    EXPECT_EQ(OpenWindowNames(), (Strings{"Game"}));
    EXPECT_TRUE(Active("WindowsManager/Game/MainContainer"));
    auto* screen =
        dynamic_cast<Windows::GameWindow*>(GetOpennedWindow(LiveWindowsManager(), WindowType::Game));
    ASSERT_NE(screen, nullptr);
    // Read before the first swipe, while the number left is still the number for the whole day.
    int passengers = GameController::Instance()->PassengersLefts();
    EXPECT_GE(passengers, config.planes[1].passenersRange.min);
    EXPECT_LE(passengers, config.planes[1].passenersRange.max);

    EXPECT_EQ(PlayToTheResult(), passengers) << "every passenger decided by a swipe";
    ASSERT_EQ(OpenWindowNames(), (Strings{"Result"}));
    // Computed with the screen's own formula for three stars. The same amount is expected again
    // for day 3.
    int32_t dayPay = Windows::ResultWindow::Reward(3, config.planes[1].rewardsRange);
    // The store began without coins, so the balance is exactly the first day's pay.
    EXPECT_EQ(user.Coins(), dayPay) << "all right: three stars pay the top of the plane's range";
    EXPECT_EQ(game.Host()
                  .GetScene()
                  .Find("WindowsManager/Result/Card/CoinsRow/Coins")
                  ->GetComponent<Engine::Text>()
                  ->text,
              std::to_string(dayPay));

    game.Click("WindowsManager/Result/Card/NextButton");
    EXPECT_EQ(OpenWindowNames(), (Strings{"Lobby"}));
    EXPECT_EQ(user.CurrentLevel(), 2);

    // Day 2 from the lobby's play: no wanted person, the day starts with the prohibited items closed.
    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    // Comparing the whole stack, not just asking for the game screen, also catches a lobby left
    // underneath or a second game screen.
    ASSERT_EQ(OpenWindowNames(), (Strings{"Game"})) << "one game screen, the lobby gone";
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    EXPECT_EQ(OpenWindowNames(), (Strings{"Game"}));
    EXPECT_TRUE(Active("WindowsManager/Game/MainContainer"));
    int day2 = GameController::Instance()->PassengersLefts();
    EXPECT_EQ(PlayToTheResult(), day2);
    game.Click("WindowsManager/Result/Card/NextButton");
    ASSERT_EQ(OpenWindowNames(), (Strings{"Lobby"}));
    // An assertion that stops the test, since the wanted person expected below depends on the
    // level being 3.
    ASSERT_EQ(user.CurrentLevel(), 3);

    // Day 3: the wanted person comes in between.
    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_EQ(OpenWindowNames(), (Strings{"Game"}));
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_EQ(OpenWindowNames(), (Strings{"Game", "MostWanted"})) << "the wanted person before the day starts";
    EXPECT_FALSE(Active("WindowsManager/Game/MainContainer"));
    EXPECT_EQ(game.Host()
                  .GetScene()
                  .Find("WindowsManager/MostWanted/Card/RewardRow/Coins")
                  ->GetComponent<Engine::Text>()
                  ->text,
              std::to_string(config.mostWantedReward));
    game.Click("WindowsManager/MostWanted/Card/OkButton");
    EXPECT_TRUE(Active("WindowsManager/Game/MainContainer"));

    int caught = 0;
    // The balance already holds the pay of days 1 and 2, so the checks below add only what day 3
    // brings.
    int32_t before = user.Coins();
    int day3 = GameController::Instance()->PassengersLefts();
    EXPECT_EQ(PlayToTheResult([&] {
                  ++caught;
                  EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
                  double gameTime = Engine::Time::TimeSinceStart();
                  // Frames go on running while the time scale is 0, so an unchanged clock after 60
                  // of them shows that game time is really stopped.
                  game.Frames(60);
                  EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime) << "game time stops while it shows";
                  EXPECT_EQ(user.Coins(), before) << "paid when closed";
                  game.Click("WindowsManager/MostWantedCaptured/Card/OkButton");
                  // Closing the pop-up restores the scale, which the rest of the day needs in
                  // order to go on.
                  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
                  EXPECT_EQ(user.Coins(), before + config.mostWantedReward);
              }),
              day3);
    // The callback must run exactly once: zero would mean that the checks inside it never ran.
    EXPECT_EQ(caught, 1);
    ASSERT_EQ(OpenWindowNames(), (Strings{"Result"}));
    // The bonus and the day's pay are separate sums. With, say, 200 coins before, a bonus of 50
    // and a day's pay of 100, the balance must be 350.
    EXPECT_EQ(user.Coins(), before + config.mostWantedReward + dayPay);
}

}  // namespace
}  // namespace Checkpoint
