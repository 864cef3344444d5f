// The day's result over the real window stack: stars, backgrounds, the pay and the way to the lobby.
#include <limits>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/device/Application.h"
#include "engine/ui/Toggle.h"
#include "screens/ResultWindow.h"
#include "screens/ScreenTest.h"

namespace Checkpoint::Testing {
namespace {

using Windows::ResultWindow;

// Opens the result with a chosen number of stars and a reward range, then checks what is shown
// against what is stored. Opening the window already pays the coins and advances the day in one
// save; the ways out only lead to the lobby. That is why most checks come before Next is pressed,
// and why tests that loop set the day and the balance again in each pass. The rest cover the
// limits: wrong parameters, star counts out of range and values at the top of int32_t.
constexpr const char* kCard = "WindowsManager/Result/Card/";

class ResultWindowTest : public ScreenTest {
protected:
    // Only the stars and the reward range vary between tests; the fields of the record not given
    // here keep their defaults.
    void OpenResult(int32_t stars, int32_t min, int32_t max) {
        Open(WindowType::Result,
             ResultWindow::WindowsParameters{stars, PlaneConfig{"Test", {3, 5}, {min, max}}});
    }
};

TEST_F(ResultWindowTest, TheStarsLightTheirBackgroundAndPayAtOnce) {
    struct Case {
        int32_t stars;
        int32_t reward;
    };
    // The pay rises evenly from the minimum at no stars to the maximum at three: for 30 to 60 each
    // star adds (60 - 30) / 3 = 10, so two stars pay 50.
    for (Case c : {Case{0, 30}, Case{1, 40}, Case{2, 50}, Case{3, 60}}) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        UserData::Instance().SetCurrentLevel(5);
        UserData::Instance().SetCoins(100);
        OpenResult(c.stars, 30, 60);
        for (int i = 1; i <= 3; ++i) {
            std::string star = std::string(kCard) + "Stars/Star" + std::to_string(i);
            // Stars light from the left: with two stars, Star1 and Star2 are on and Star3 is off.
            EXPECT_EQ(At(star).GetComponent<Engine::Toggle>()->IsOn(), i <= c.stars) << i;
            EXPECT_EQ(IsActive(star + "/On"), i <= c.stars) << i;
        }
        // Starts at 0 because a day without stars has its own background, Glow0; exactly one of
        // the four may be active.
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(IsActive(std::string(kCard) + "Backgrounds/Glow" + std::to_string(i)), i == c.stars)
                << i;
        EXPECT_EQ(TextAt(std::string(kCard) + "CoinsRow/Coins"), std::to_string(c.reward)) << "the day's pay";
        EXPECT_EQ(UserData::Instance().Coins(), 100 + c.reward) << "the balance grows at once";
        // The title keeps day 5 although the stored level is already 6 by now.
        EXPECT_EQ(TextAt(std::string(kCard) + "Title"), "DAY 5") << "the day just played";
        EXPECT_EQ(UserData::Instance().CurrentLevel(), 6) << "paid and advanced together";

        Click(std::string(kCard) + "NextButton");
        EXPECT_EQ(UserData::Instance().CurrentLevel(), 6) << "Next only opens the lobby";
        EXPECT_EQ(Stack(), (Strings{"Lobby"}));
    }
}

TEST_F(ResultWindowTest, OtherParametersShowTheScreenUnchangedAndPayNothing) {
    UserData::Instance().SetCoins(7);
    Open(WindowType::Result, std::string("stars"));
    EXPECT_EQ(UserData::Instance().Coins(), 7);
    EXPECT_FALSE(IsActive(std::string(kCard) + "Stars/Star1/On"));
    // The result stands alone even with unusable parameters: the lobby is no longer under it.
    EXPECT_EQ(Stack(), (Strings{"Result"}));
}

TEST_F(ResultWindowTest, AStarsCountOutsideZeroToThreeIsRefusedBeforePaying) {
    UserData::Instance().SetCoins(7);
    // One past each end of the range. The exception has to leave the open before any coins are
    // added, which the balance check after both calls confirms.
    EXPECT_THROW(OpenResult(4, 10, 20), std::out_of_range);
    EXPECT_THROW(OpenResult(-1, 10, 20), std::out_of_range);
    EXPECT_EQ(UserData::Instance().Coins(), 7);
}

TEST_F(ResultWindowTest, ABalanceNearTheTopStopsThereInsteadOfWrapping) {
    // Three stars pay 20 with only 5 left below the maximum, so a plain int32_t sum would
    // overflow.
    UserData::Instance().SetCoins(std::numeric_limits<int32_t>::max() - 5);
    OpenResult(3, 10, 20);
    EXPECT_EQ(UserData::Instance().Coins(), std::numeric_limits<int32_t>::max());
}

TEST_F(ResultWindowTest, ThePayAndTheNextDayAreOneSaveSoLeavingHereNeverReplaysTheDay) {
    UserData::Instance().SetCurrentLevel(2);
    UserData::Instance().SetCoins(0);
    std::vector<UserData::Type> notified;
    // Added after the level and the coins are set up, so only the changes made by the result are
    // recorded.
    auto listener =
        UserData::Instance().onChanged.Add([&](UserData::Type type) { notified.push_back(type); });
    // Taken after the setup for the same reason: saves made by the setters must not count.
    size_t savesBefore = game.Store().SaveCount();
    OpenResult(3, 10, 20);
    // The listener writes to a local vector while UserData outlives this test, so it has to be
    // removed before the vector goes.
    UserData::Instance().onChanged.Remove(listener);
    // Two saves would leave a moment when the coins are stored but the day is not.
    EXPECT_EQ(game.Store().SaveCount(), savesBefore + 1);
    EXPECT_EQ(notified, (std::vector<UserData::Type>{UserData::Type::Coins, UserData::Type::CurrentLevel}));
    // Already saved as shown: leaving the game here keeps the next day, paid once.
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 3);
    EXPECT_EQ(UserData::Instance().Coins(), 20);
}

TEST_F(ResultWindowTest, TheBackKeyAndEnterAreNext) {
    for (Engine::KeyCode key : {Engine::KeyCode::Back, Engine::KeyCode::Enter}) {
        // Set again for each key, because the result opened in the previous pass has already paid
        // and advanced the day.
        UserData::Instance().SetCurrentLevel(2);
        UserData::Instance().SetCoins(0);
        OpenResult(3, 10, 20);
        // The result is the only window left (the day's screen made way for it): the key goes on to
        // the next day's lobby rather than leaving the game.
        game.Key(key);
        EXPECT_FALSE(Engine::Application::IsQuitRequested());
        EXPECT_EQ(Stack(), Strings{"Lobby"});
        EXPECT_EQ(UserData::Instance().CurrentLevel(), 3);
        EXPECT_EQ(UserData::Instance().Coins(), 20);
    }
}

TEST_F(ResultWindowTest, NextOnTheLargestDayStaysThere) {
    // The day after this one does not fit in int32_t, so the level has to stay where it is instead
    // of wrapping to a negative day.
    UserData::Instance().SetCurrentLevel(std::numeric_limits<int32_t>::max());
    OpenResult(0, 10, 20);
    EXPECT_EQ(TextAt(std::string(kCard) + "Title"), "DAY 2147483647");
    Click(std::string(kCard) + "NextButton");
    EXPECT_EQ(UserData::Instance().CurrentLevel(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(Stack(), (Strings{"Lobby"}));
}

}  // namespace
}  // namespace Checkpoint::Testing
