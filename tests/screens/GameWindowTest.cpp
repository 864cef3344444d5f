// The game screen over the real checkpoint: setting a day up, the opening pop-ups, the verdicts and
// the stars. The controller's events are raised as the controller raises them; whole days played with
// swipes are in the end-to-end tests.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "gameplay/GameController.h"
#include "screens/GameWindow.h"
#include "screens/ScreenTest.h"
#include "screens/WindowsByType.h"
#include "statistics/RecordingHandler.h"
#include "statistics/Statistic.h"

namespace Checkpoint::Testing {
namespace {

using Windows::GameWindow;

// Opens the game screen on a day with a known number of passengers, raises the controller's events
// by hand, and compares what the screen, the window stack, the profile and the recorded analytics
// then show. OpenDay comes first in nearly every test, since it fills game_, which Decide,
// Prohibited and Wanted use. Decide stands for one judged passenger, and raising onGameFinished
// ends the day. Time scale and coins are shared by the windows, so tests that follow a payment
// reset the coins after the day is open and check that a pause ends.
constexpr const char* kGame = "WindowsManager/Game/";

// Adds to ScreenTest the steps of a day: opening it, judging a passenger, counting lit stars and
// recording analytics.
class GameWindowTest : public ScreenTest {
protected:
    /// Opens the game screen for `day` with exactly `passengers` passengers.
    GameWindow& OpenDay(int32_t day, int32_t passengers) {
        // Set before the window opens, because the screen takes the day from the profile while it
        // is shown.
        UserData::Instance().SetCurrentLevel(day);
        // Minimum and maximum are equal, so the range leaves just one possible number of
        // passengers. The reward range of 10 to 20 is what the pay-out test relies on.
        PlaneConfig plane{"Test", {passengers, passengers}, {10, 20}};
        // The cast gives null both when no window came back and when it is of another type; either
        // way the test stops with an exception instead of going on with a null screen.
        auto* screen = dynamic_cast<GameWindow*>(Open(WindowType::Game, GameWindow::WindowParameters{plane}));
        if (!screen)
            throw std::runtime_error("no game screen");
        game_ = GameController::Instance();
        return *screen;
    }

    // Needs an opened day with at least one prohibited kind, since front() on an empty list is
    // undefined.
    ItemType Prohibited() const { return game_->ProhibitedItems().front(); }
    std::string Wanted() const { return game_->MostWantedPassengerName(); }
    // Raises the event with the verdict, the passenger's name and the item carried. Passengers
    // need not exist: any name other than the wanted one counts as an ordinary person.
    void Decide(bool approved, const std::string& name, ItemType item) {
        game_->onMakeChoose.Raise(approved, name, item);
    }
    /// Stars whose toggle is on and whose filled shape shows (the bar waits hidden until the start).
    int LitStars() {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            std::string star = std::string(kGame) + "MainContainer/StarBar/Star" + std::to_string(i);
            // Both the toggle and the shape must agree for a star to count. ActiveSelf is used
            // because the whole bar may still be hidden by its parent.
            lit += At(star).GetComponent<Engine::Toggle>()->IsOn() && At(star + "/On").ActiveSelf() ? 1 : 0;
        }
        return lit;
    }
    Engine::ClipPlayer& Clips(const std::string& path) {
        return *At(std::string(kGame) + path).GetComponent<Engine::ClipPlayer>();
    }
    // Registers two handlers that write to one list, each with its own prefix. The list is cleared
    // afterwards, so tests start without anything recorded during registration.
    void RecordAnalytics() {
        Statistics::Statistic::Register(std::make_unique<::Testing::RecordingHandler>(
            Statistics::StatisticType::AppMetrica, "app", analytics));
        Statistics::Statistic::Register(std::make_unique<::Testing::RecordingHandler>(
            Statistics::StatisticType::AppsFlyer, "attribution", analytics));
        analytics.clear();
    }

    // Null until OpenDay has run.
    GameController* game_ = nullptr;
    std::vector<std::string> analytics;
};

TEST_F(GameWindowTest, ShowSetsTheDayUpAndLoadsIt) {
    // Set before the day opens, so the label is checked for its first value here and for a later
    // change at the end of the test.
    UserData::Instance().SetCoins(125);
    OpenDay(3, 4);
    EXPECT_EQ(Stack(), (Strings{"Game"})) << "the lobby makes way for the day";
    EXPECT_TRUE(game_->Owner().ActiveSelf());
    EXPECT_EQ(TextAt(std::string(kGame) + "TopBar/DayLabel"), "DAY 3");
    EXPECT_EQ(TextAt(std::string(kGame) + "TopBar/CoinsCount"), "125");
    EXPECT_EQ(game_->PassengersLefts(), 4);
    ASSERT_GE(game_->ProhibitedItems().size(), 1u);
    EXPECT_LE(game_->ProhibitedItems().size(), 3u);
    // Each icon must be on exactly when its kind is in the day's list. The enum name doubles as
    // the name of the icon object.
    for (const char* kind : {"Weapon", "Food", "Animals", "Tools", "Poisons", "Money"}) {
        bool prohibited = false;
        for (ItemType item : game_->ProhibitedItems())
            prohibited |= Engine::EnumNameOf(item) == kind;
        // ActiveSelf gives the icon's own flag; visibility would be false for all of them, as
        // MainContainer is hidden until the game starts.
        EXPECT_EQ(At(std::string(kGame) + "MainContainer/Items/" + kind).ActiveSelf(), prohibited) << kind;
    }
    ASSERT_FALSE(Wanted().empty());
    EXPECT_TRUE(At(std::string(kGame) + "MainContainer/WantedFrame").ActiveSelf());
    auto* photo = At(std::string(kGame) + "MainContainer/WantedFrame/Photo").GetComponent<Engine::Image>();
    ASSERT_NE(photo->sprite, nullptr);
    // The portrait is found by name: the sprite is called the same as the wanted passenger.
    EXPECT_EQ(photo->sprite->Name(), Wanted());
    EXPECT_FALSE(IsActive(std::string(kGame) + "MainContainer")) << "shown once the game starts";

    UserData::Instance().SetCoins(130);
    EXPECT_EQ(TextAt(std::string(kGame) + "TopBar/CoinsCount"), "130")
        << "the coin label follows the profile";
}

TEST_F(GameWindowTest, BeforeDayThreeThereIsNoWantedFrame) {
    // Day 2 is the last day without a wanted person; the test above sees the frame on day 3.
    OpenDay(2, 3);
    EXPECT_FALSE(At(std::string(kGame) + "MainContainer/WantedFrame").ActiveSelf());
}

TEST_F(GameWindowTest, ShowWithoutItsRecordFailsBeforeLoadingAnything) {
    // Passes a plain number where the window expects its WindowParameters. The checks after it
    // show that the refusal came before any effect: controller off, no passengers loaded, no
    // window object left.
    EXPECT_THROW(OpenWindow(Manager(), WindowType::Game, 3), std::invalid_argument);
    EXPECT_FALSE(GameController::Instance()->Owner().ActiveSelf());
    EXPECT_EQ(GameController::Instance()->PassengersLefts(), 0);
    EXPECT_EQ(game.Host().GetScene().Find("WindowsManager/Game"), nullptr) << "no copy is left to judge";
}

TEST_F(GameWindowTest, APlaneWithoutPassengersOrWithTooManyIsRefusedBeforeTheDayLoads) {
    // Three kinds of bad range: no passengers at all, a minimum above the maximum, and a maximum
    // far too large although its minimum of 1 would be fine.
    for (PlaneConfig plane :
         {PlaneConfig{"Empty", {0, 0}, {10, 20}}, PlaneConfig{"Reversed", {5, 3}, {10, 20}},
          PlaneConfig{"Huge", {1, std::numeric_limits<int32_t>::max()}, {10, 20}}}) {
        SCOPED_TRACE(plane.name);
        EXPECT_THROW(OpenWindow(Manager(), WindowType::Game, GameWindow::WindowParameters{plane}),
                     std::invalid_argument);
        // Checked on every pass, so one refused plane cannot leave a half-loaded day for the next.
        EXPECT_FALSE(GameController::Instance()->Owner().ActiveSelf());
        EXPECT_EQ(game.Host().GetScene().Find("WindowsManager/Game"), nullptr);
    }
}

TEST_F(GameWindowTest, StarsFollowTheRightDecisionsOutOfThePassengers) {
    struct Case {
        const char* name;
        int32_t passengers;
        std::vector<bool> right;  // one verdict a passenger, in order
        std::vector<int> stars;   // after each
    };
    // The share of right decisions among all passengers decides. One of four lights a star but one
    // of five does not; two of four light two, two of five only one. Four of five still give two,
    // and the third star needs all of them. Wrong decisions add nothing and take nothing away, so
    // two right and two wrong of four stay at two.
    const Case cases[] = {
        {"4 passengers", 4, {true, true, true, true}, {1, 2, 2, 3}},
        {"3 passengers", 3, {true, true, true}, {1, 2, 3}},
        {"5 passengers, a fifth lights none", 5, {true, true, true, true, true}, {0, 1, 2, 2, 3}},
        {"1 passenger", 1, {true}, {3}},
        {"a wrong decision keeps the stars lit", 4, {true, true, false, false}, {1, 2, 2, 2}},
        {"wrong first", 4, {false, true, true, true}, {0, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is taken anew for every case, since each one opens its own day with its own
        // number of passengers.
        GameWindow& screen = OpenDay(2, c.passengers);
        for (size_t i = 0; i < c.right.size(); ++i) {
            // Nothing is never prohibited: letting it through is right, turning it back wrong.
            Decide(c.right[i], "Nobody", ItemType::None);
            // Confirms that the controller judged the passenger as the table assumes, before the
            // stars are compared.
            EXPECT_EQ(game_->IsCorrect(), c.right[i]) << "decision " << i;
            // The number kept by the screen and the stars drawn are compared separately, so a bar
            // that lags behind its count fails.
            EXPECT_EQ(screen.StarsCount(), c.stars[i]) << "decision " << i;
            EXPECT_EQ(LitStars(), c.stars[i]) << "decision " << i;
        }
    }
}

TEST_F(GameWindowTest, EveryVerdictIsJudgedAndShownByPhraseColourAndStamp) {
    const std::vector<std::string> approveRight = {"NICE DAY", "SAFE FLIGHT", "GOOD TRIP", "OK"};
    const std::vector<std::string> rejectRight = {"SCRAM", "GO AWAY", "BUSTED"};
    const std::vector<std::string> wrong = {"OMG", "OH NO", "MY BAD"};
    struct Case {
        const char* name;
        bool wanted;
        bool prohibited;
        bool approved;
        bool right;
        const std::vector<std::string>* phrases;
        const char* reason;  // "kind": the prohibited kind's own sentence
        const char* band;
    };
    // The rows combine wanted, prohibited and approved. A wanted person outranks the item: let
    // through with something prohibited, the reason is still the person. Turning a wanted person
    // back is right even with nothing prohibited.
    const Case cases[] = {
        {"allowed let through", false, false, true, true, &approveRight, "", "WANTED"},
        {"allowed turned back", false, false, false, false, &wrong, "Nothing prohibited", "WANTED"},
        {"prohibited turned back", false, true, false, true, &rejectRight, "", "WANTED"},
        {"prohibited let through", false, true, true, false, &wrong, "kind", "WANTED"},
        {"wanted person let through", true, false, true, false, &wrong, "Wanted person", "ESCAPED"},
        {"wanted person with a prohibited item let through", true, true, true, false, &wrong, "Wanted person",
         "ESCAPED"},
        {"wanted person turned back", true, false, false, true, &rejectRight, "", "CAUGHT"},
    };
    const std::map<ItemType, std::string> kindReasons = {
        {ItemType::Weapon, "Weapons are not allowed"}, {ItemType::Food, "Food is not allowed"},
        {ItemType::Animals, "Animals are not allowed"}, {ItemType::Tools, "Tools are not allowed"},
        {ItemType::Poisons, "Poison is not allowed"},   {ItemType::Money, "Money is not allowed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh day per case, on day 3 because a wanted person is needed. With eight passengers
        // one decision does not end the day.
        OpenDay(3, 8);
        // Zeroed after opening, so the balance checked at the end is the bonus alone.
        UserData::Instance().SetCoins(0);
        Decide(c.approved, c.wanted ? Wanted() : "Nobody", c.prohibited ? Prohibited() : ItemType::None);
        EXPECT_EQ(game_->IsCorrect(), c.right);
        auto* phrase = At(std::string(kGame) + "Bulb/Bubble/Phrase").GetComponent<Engine::Text>();
        // The phrase may be any of its group, so the test asks for membership and not for one
        // fixed text.
        EXPECT_NE(std::find(c.phrases->begin(), c.phrases->end(), phrase->text), c.phrases->end())
            << phrase->text;
        EXPECT_EQ(phrase->color, c.right ? GameWindow::kRightColor : GameWindow::kWrongColor);
        // The word "kind" is a marker, replaced by the sentence for today's prohibited kind. The
        // at() lookup throws for a kind the table does not know.
        std::string reason = std::string(c.reason) == "kind" ? kindReasons.at(Prohibited()) : c.reason;
        EXPECT_EQ(TextAt(std::string(kGame) + "Bulb/Bubble/Reason"), reason) << "why, in words";
        // The band keeps its WANTED text for ordinary passengers and changes only when the wanted
        // person is judged.
        EXPECT_EQ(TextAt(std::string(kGame) + "MainContainer/WantedFrame/Band"), c.band);
        EXPECT_TRUE(Clips("Bulb").IsPlaying());
        // The stamp tells right from wrong, not approved from rejected: correctly turning back a
        // prohibited item plays ApproveAnimation.
        EXPECT_EQ(Clips("Stamp").CurrentClipName(), c.right ? "ApproveAnimation" : "RejectAnimation");
        EXPECT_EQ(Clips("MainContainer/StarBar").IsPlaying(), !c.right) << "the bar shakes after a wrong one";
        bool caught = c.wanted && c.right;
        // Only a caught wanted person opens a pop-up; one who escapes leaves the game screen alone
        // on the stack.
        EXPECT_EQ(Stack(), (caught ? Strings{"Game", "MostWantedCaptured"} : Strings{"Game"}));
        if (caught) {
            EXPECT_EQ(TextAt("WindowsManager/MostWantedCaptured/Card/RewardRow/Reward"), "50");
            // The game stands still while the pop-up is open.
            EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
            // The bonus is paid through this button: the balance goes from 0 to the 50 shown on
            // the card, and the label in the top bar follows.
            Click("WindowsManager/MostWantedCaptured/Card/OkButton");
            EXPECT_EQ(UserData::Instance().Coins(), 50);
            EXPECT_EQ(TextAt(std::string(kGame) + "TopBar/CoinsCount"), "50");
        }
    }
}

TEST_F(GameWindowTest, TheDayStartsOnlyWhenTheOpeningPopupsAreClosed) {
    RecordAnalytics();
    for (int32_t day : {1, 2, 3}) {
        SCOPED_TRACE("day " + std::to_string(day));
        // Emptied before the day opens, so the comparison below holds only what this day reports.
        analytics.clear();
        OpenDay(day, 3);
        bool started = false;
        game_->onGameStarted.Add([&] { started = true; });
        // The first pop-up comes after an opening animation, so the test runs frames until a
        // second window is on the stack.
        ASSERT_TRUE(game.RunUntil([] { return Stack().size() == 2; }, 20)) << "the opening animation ends";
        EXPECT_EQ(Stack(), (Strings{"Game", "ProhibitedItems"}));
        // Two messages per day, one with a common key and one with the day in its key, such as
        // progress_load_level_2. Both handlers write to this list, so the exact match also shows
        // that the attribution handler received nothing.
        EXPECT_EQ(analytics, (Strings{"app progress {progress_load_level: 1}",
                                      "app progress {progress_load_level_" + std::to_string(day) + ": 1}"}));
        Click("WindowsManager/ProhibitedItems/Card/OkButton");
        // Day 3 has a second pop-up for the wanted person, so closing the first must not start the
        // day yet. It is closed with the back key, which has to count like its button.
        if (day == 3) {
            EXPECT_FALSE(started);
            EXPECT_EQ(Stack(), (Strings{"Game", "MostWanted"}));
            EXPECT_EQ(TextAt("WindowsManager/MostWanted/Card/RewardRow/Coins"), "50");
            BackKey();
        }
        EXPECT_TRUE(started);
        EXPECT_EQ(Stack(), (Strings{"Game"}));
        EXPECT_TRUE(IsActive(std::string(kGame) + "MainContainer"));
    }
}

TEST_F(GameWindowTest, TheListButtonShowsTheKindsAndClosingItStartsNothing) {
    OpenDay(2, 3);
    int started = 0;
    // Counts the starts, since the same pop-up does start the day when it is closed as part of the
    // opening.
    game_->onGameStarted.Add([&] { ++started; });
    Click(std::string(kGame) + "TopBar/ListButton");
    EXPECT_EQ(Stack(), (Strings{"Game", "ProhibitedItems"}));
    std::string kind = Engine::EnumNameOf(Prohibited());
    // For a kind such as Food the path ends in SlotFood/Food: the slot, then the picture inside
    // it.
    EXPECT_TRUE(IsActive("WindowsManager/ProhibitedItems/Card/Grid/Slot" + kind + "/" + kind));
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    EXPECT_EQ(Stack(), (Strings{"Game"}));
    EXPECT_EQ(started, 0);

    // The rule icons under the star bar say the same on a tap.
    At(std::string(kGame) + "MainContainer").SetActive(true);
    Click(std::string(kGame) + "MainContainer/Items");
    EXPECT_EQ(Stack(), (Strings{"Game", "ProhibitedItems"}));
    EXPECT_EQ(TextAt("WindowsManager/ProhibitedItems/Card/Grid/Slot" + kind + "/" + kind + "/Name").empty(), false);
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    EXPECT_EQ(started, 0);
}

TEST_F(GameWindowTest, OnDayOneTheHintShowsTheRightWayForAllButTheLastPassenger) {
    OpenDay(1, 3);
    Engine::ClipPlayer& finger = Clips("SwipeHint");
    // Simulates a passenger standing at the scanner. A prohibited item must give the swipe to the
    // left, nothing prohibited the swipe to the right.
    game_->onPassengerAtXRay.Raise(Prohibited());
    EXPECT_TRUE(finger.Owner().ActiveSelf());
    EXPECT_EQ(finger.CurrentClipName(), "FingerSwipeLeft");
    Decide(false, "Nobody", Prohibited());
    EXPECT_FALSE(finger.Owner().ActiveSelf()) << "a decision hides it";
    // The second of three passengers still gets a hint, now for the other direction.
    game_->onPassengerAtXRay.Raise(ItemType::None);
    EXPECT_EQ(finger.CurrentClipName(), "FingerSwipeRight");

    // The last passenger of the day (here the only one) decides without the hint.
    OpenDay(1, 1);
    // Makes sure this passenger really is the last, which is the condition that suppresses the
    // hint.
    ASSERT_EQ(game_->PassengersLefts(), 1);
    Engine::ClipPlayer& last = Clips("SwipeHint");
    game_->onPassengerAtXRay.Raise(Prohibited());
    EXPECT_FALSE(last.Owner().ActiveSelf()) << "no hint for the last passenger";

    OpenDay(2, 3);
    Engine::ClipPlayer& later = Clips("SwipeHint");
    // Three passengers remain here, so the missing hint comes from the day and not from the
    // last-passenger rule.
    game_->onPassengerAtXRay.Raise(ItemType::None);
    EXPECT_FALSE(later.Owner().ActiveSelf()) << "no hint after the first day";
}

TEST_F(GameWindowTest, TheEndOfTheDayReportsAndOpensTheResultInPlaceOfTheDay) {
    RecordAnalytics();
    OpenDay(4, 1);
    // One right decision out of one passenger gives all three stars, which the pay-out below
    // depends on.
    Decide(true, "Nobody", ItemType::None);
    // Leaves a pop-up open above the day on purpose, so the end of the day has to clear more than
    // its own screen.
    Click(std::string(kGame) + "TopBar/ListButton");
    // Drops what opening the day and judging reported, so only the messages of its end remain.
    analytics.clear();
    UserData::Instance().SetCoins(0);
    game_->onGameFinished.Raise();
    game.Frames(2);
    EXPECT_EQ(analytics, (Strings{"app progress {progress_level_passed: 1}",
                                  "app progress {progress_level_passed_4: 1}"}));
    EXPECT_EQ(Stack(), (Strings{"Result"})) << "the list pop-up and the day's screen are gone";
    EXPECT_EQ(TextAt("WindowsManager/Result/Card/Title"), "DAY 4");
    // Starting from 0 coins, the balance is the reward itself: 20 from the range 10 to 20.
    EXPECT_EQ(UserData::Instance().Coins(), 20) << "three stars pay the top of the plane's range";
    EXPECT_EQ(UserData::Instance().CurrentLevel(), 5) << "the day is paid and advanced together";
}

TEST_F(GameWindowTest, TheEndOfTheDayClosesACaughtPopupAsThePlayerWouldResumingAndPaying) {
    OpenDay(3, 4);
    UserData::Instance().SetCoins(0);
    // Turning the wanted person back opens the pop-up that pauses the game; it is left open and
    // its button is never pressed.
    Decide(false, Wanted(), ItemType::None);
    ASSERT_EQ(Stack(), (Strings{"Game", "MostWantedCaptured"}));
    ASSERT_EQ(Engine::Time::TimeScale(), 0.0f);

    // The day ends while the game is still paused, so the finish has to work with a time scale of
    // 0.
    game_->onGameFinished.Raise();
    game.Frames(2);

    EXPECT_EQ(Stack(), (Strings{"Result"}));
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "the game is not left paused";
    // The day's reward is read from the result card instead of being fixed here, so the sum checks
    // that the 50 is added once on top of whatever was earned.
    EXPECT_EQ(UserData::Instance().Coins(),
              50 + std::stoi(TextAt("WindowsManager/Result/Card/CoinsRow/Coins")))
        << "the bonus is paid, and the day's reward";
}

TEST_F(GameWindowTest, TheResultTellsTheDaysRightAndWrongDecisionsAndTheWantedPersonsFate) {
    struct Case {
        int32_t day;
        bool wantedLetThrough;
        const char* wanted;  // empty: no line about a wanted person
    };
    // The cases cover a day without a wanted person, one who gets away and one who is caught.
    for (const Case& c : {Case{1, false, ""}, Case{3, true, "Wanted person got through"},
                          Case{3, false, "Wanted person caught"}}) {
        SCOPED_TRACE(std::to_string(c.day) + c.wanted);
        OpenDay(c.day, 3);
        // Turning back someone with nothing prohibited is the one wrong decision every case starts
        // with; the next one is right.
        Decide(false, "Nobody", ItemType::None);
        Decide(true, "Nobody", ItemType::None);
        if (c.day >= 3) {
            Decide(c.wantedLetThrough, Wanted(), ItemType::None);
            // Gives the pop-up for a caught person two frames before its button is clicked.
            game.Frames(2);
            if (!c.wantedLetThrough)
                Click("WindowsManager/MostWantedCaptured/Card/OkButton");
        } else {
            Decide(true, "Nobody", ItemType::None);
        }
        game_->onGameFinished.Raise();
        game.Frames(2);
        ASSERT_EQ(Stack(), (Strings{"Result"}));
        // Of three decisions the first is wrong and the second right. The third is right too,
        // unless the wanted person was let through, so the card reads 2 right and 1 wrong, or 1
        // right and 2 wrong.
        int right = c.day >= 3 && c.wantedLetThrough ? 1 : 2;
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Counts/Right"), "Right: " + std::to_string(right));
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Counts/Wrong"), "Wrong: " + std::to_string(3 - right));
        // The first character is zero only for an empty text, so the line about the wanted person
        // must be hidden exactly when none is expected.
        EXPECT_EQ(IsActive("WindowsManager/Result/Card/Wanted"), *c.wanted != 0);
        if (*c.wanted) {
            EXPECT_EQ(TextAt("WindowsManager/Result/Card/Wanted"), c.wanted);
        }
        // Leaves the result through its own button before the next case opens a day.
        Click("WindowsManager/Result/Card/NextButton");
    }
}

}  // namespace
}  // namespace Checkpoint::Testing
