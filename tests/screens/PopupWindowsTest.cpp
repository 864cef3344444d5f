// The three pop-ups of a day, opened over the lobby through the real window manager.
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/MostWantedWindow.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/ScreenTest.h"

namespace Checkpoint::Testing {
namespace {

using Windows::MostWantedCapturedWindow;
using Windows::MostWantedWindow;
using Windows::ProhibitedItemsWindow;

// Opens each pop-up with its parameter record, leaves it by its button or the back key, and checks
// the window stack, the callback and the coins afterwards. Loops over both ways out show that they
// have the same effect. Each pass has to end with the lobby alone on the stack, because the next
// one starts from there. Parameters of a wrong type are passed on purpose too: the windows must
// still open and close, without acting on the data.
constexpr const char* kGrid = "WindowsManager/ProhibitedItems/Card/Grid/";

class PopupWindowsTest : public ScreenTest {
protected:
    std::string PhotoName(const std::string& window) {
        auto* photo = At("WindowsManager/" + window + "/Card/PhotoFrame/Photo").GetComponent<Engine::Image>();
        // A photo without a sprite gives an empty name, so the comparison with the expected name
        // fails instead of the test crashing.
        return photo->sprite ? photo->sprite->Name() : "";
    }
};

TEST_F(PopupWindowsTest, ProhibitedItemsShowsExactlyTheDaysKindsAndCallsBackOnceOnClose) {
    struct Case {
        const char* name;
        std::vector<ItemType> prohibited;
        std::vector<std::string> shown;
    };
    // Every kind is checked in every case, so a marker left on by mistake fails as well as one
    // that is missing.
    const std::vector<std::string> all = {"Weapon", "Food", "Animals", "Tools", "Poisons", "Money"};
    const Case cases[] = {
        {"one kind", {ItemType::Money}, {"Money"}},
        {"three kinds", {ItemType::Weapon, ItemType::Tools, ItemType::Food}, {"Weapon", "Food", "Tools"}},
        {"none, which is never prohibited, shows nothing", {ItemType::None}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at zero for each case. The callback holds a reference to it, so the window has to
        // be closed within the same pass.
        int calls = 0;
        Open(WindowType::ProhibitedItems,
             ProhibitedItemsWindow::WindowParameters{c.prohibited, [&] { ++calls; }});
        ASSERT_EQ(Stack(), (Strings{"Lobby", "ProhibitedItems"}));
        for (const std::string& kind : all) {
            bool expected = std::find(c.shown.begin(), c.shown.end(), kind) != c.shown.end();
            // Looks at the marker inside the slot, for example SlotMoney/Money. The parentheses
            // build a std::string first, because kGrid plus a literal would add two pointers.
            EXPECT_EQ(IsActive(kGrid + ("Slot" + kind + "/") + kind), expected) << kind;
        }
        Click("WindowsManager/ProhibitedItems/Card/OkButton");
        // Exactly one call: a close that ran the callback twice would fail here.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Stack(), (Strings{"Lobby"}));
    }
}

TEST_F(PopupWindowsTest, EachProhibitedKindIsNamedWithAllItsItemsInRowsStackedInTheMiddle) {
    // Money is given before Weapon on purpose: the order checked below is the list's own and not
    // that of the parameters.
    Open(WindowType::ProhibitedItems,
         ProhibitedItemsWindow::WindowParameters{{ItemType::Money, ItemType::Weapon}, nullptr});
    struct Row {
        std::string kind;
        std::string name;
        std::vector<std::string> items;
    };
    const Row rows[] = {{"Weapon", "Weapons", {"ItemPistol", "ItemKnife"}}, {"Money", "Money", {"ItemCash", "ItemCoins"}}};
    for (const Row& row : rows) {
        std::string slot = kGrid + ("Slot" + row.kind);
        EXPECT_TRUE(IsActive(slot));
        EXPECT_EQ(TextAt(slot + "/" + row.kind + "/Name"), row.name);
        for (size_t i = 0; i < row.items.size(); ++i) {
            // The Member objects count from 1, so items[0] is looked up under Member1.
            auto* icon = At(slot + "/" + row.kind + "/Member" + std::to_string(i + 1) + "/Icon").GetComponent<Engine::Image>();
            // Has to hold before the sprite's name is read through it.
            ASSERT_TRUE(icon->sprite);
            EXPECT_EQ(icon->sprite->Name(), row.items[i]) << "every item of the kind, not one example";
        }
    }
    EXPECT_FALSE(At(std::string(kGrid) + "SlotFood").ActiveSelf()) << "a kind not prohibited takes no row";
    Engine::Rect weapon = Engine::RectLayout::ScreenRectOf(At(std::string(kGrid) + "SlotWeapon"));
    Engine::Rect money = Engine::RectLayout::ScreenRectOf(At(std::string(kGrid) + "SlotMoney"));
    // Cuts the trailing slash off kGrid to reach the grid object itself.
    Engine::Rect grid = Engine::RectLayout::ScreenRectOf(At(std::string(kGrid).substr(0, std::string(kGrid).size() - 1)));
    // Screen y grows upwards here, so the upper row has the larger y.
    EXPECT_GT(weapon.y, money.y) << "in the list's order, top down";
    // The two rows together reach from the bottom of Money to the top of Weapon, and the middle of
    // that span must match the grid's to within 1. With Money at y 100 and Weapon at y 160 with
    // height 50, the span is 100 to 210 and its middle 155.
    EXPECT_NEAR((weapon.y + weapon.height + money.y) / 2, grid.y + grid.height / 2, 1) << "centred";
    BackKey();
}

TEST_F(PopupWindowsTest, ProhibitedItemsCallsBackWhileStillOnTopSoWhatItOpensFollowsIt) {
    // The day's start: closing the list opens the wanted person, which must wait for the list to go
    // and then stand alone over the day, whichever way out the player took.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        Strings stackSeenByTheCallback;
        Open(WindowType::ProhibitedItems,
             ProhibitedItemsWindow::WindowParameters{{ItemType::Food}, [&] {
                                                         // The stack is copied before the next window is
                                                         // requested, so it shows the moment of the call and
                                                         // not the result of that request.
                                                         stackSeenByTheCallback = Stack();
                                                         // A plain string will do as the parameter, since
                                                         // only the place of the window on the stack is
                                                         // checked.
                                                         Open(WindowType::MostWanted, std::string("queued"));
                                                     }});
        if (backKey)
            BackKey();
        else
            Click("WindowsManager/ProhibitedItems/Card/OkButton");
        EXPECT_EQ(stackSeenByTheCallback, (Strings{"Lobby", "ProhibitedItems"}));
        // The list has gone from between the two: the wanted person stands directly over the
        // lobby.
        EXPECT_EQ(Stack(), (Strings{"Lobby", "MostWanted"}));
        BackKey();
        ASSERT_EQ(Stack(), (Strings{"Lobby"}));
    }
}

TEST_F(PopupWindowsTest, ProhibitedItemsWithoutACallbackOrWithOtherParametersOnlyCloses) {
    // With a null callback the close must still reach the lobby and call nothing.
    Open(WindowType::ProhibitedItems, ProhibitedItemsWindow::WindowParameters{{ItemType::Food}, nullptr});
    BackKey();
    EXPECT_EQ(Stack(), (Strings{"Lobby"}));

    Open(WindowType::ProhibitedItems, std::string("not a record"));
    EXPECT_TRUE(IsActive(std::string(kGrid) + "SlotFood/Food")) << "the template's markers stay as they are";
    BackKey();
    EXPECT_EQ(Stack(), (Strings{"Lobby"}));
}

TEST_F(PopupWindowsTest, TheWantedPersonPopupShowsPhotoAndRewardAndStartsTheDayOnEveryWayOut) {
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        // Counted anew for each way out, so the button and the back key must each start the day
        // exactly once.
        int started = 0;
        Open(WindowType::MostWanted, MostWantedWindow::WindowParameters{"Farid", 75, [&] { ++started; }});
        EXPECT_EQ(PhotoName("MostWanted"), "Farid");
        EXPECT_EQ(TextAt("WindowsManager/MostWanted/Card/RewardRow/Coins"), "75");
        if (backKey)
            BackKey();
        else
            Click("WindowsManager/MostWanted/Card/OkButton");
        EXPECT_EQ(started, 1);
        EXPECT_EQ(Stack(), (Strings{"Lobby"}));
    }
}

TEST_F(PopupWindowsTest, TheCaughtPopupHoldsTimeStillUntilClosedThenPaysOnce) {
    UserData::Instance().SetCoins(40);
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "button");
        // Read in each pass because the coins carry over: the first goes from 40 to 90, the second
        // from 90 to 140.
        int32_t before = UserData::Instance().Coins();
        Open(WindowType::MostWantedCaptured, MostWantedCapturedWindow::WindowParameters{"Grace", 50});
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_EQ(PhotoName("MostWantedCaptured"), "Grace");
        EXPECT_EQ(TextAt("WindowsManager/MostWantedCaptured/Card/RewardRow/Reward"), "50");
        double gameTime = Engine::Time::TimeSinceStart();
        game.Frames(30);
        // Exact equality is right for this double: with the time scale at 0 the 30 frames add
        // nothing to it.
        EXPECT_EQ(Engine::Time::TimeSinceStart(), gameTime) << "game time stands still";
        EXPECT_EQ(UserData::Instance().Coins(), before) << "paid on close, not on show";
        if (backKey)
            BackKey();
        else
            Click("WindowsManager/MostWantedCaptured/Card/OkButton");
        // Closing has to restore the scale, or the game would stay frozen after the pop-up.
        EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(UserData::Instance().Coins(), before + 50);
        EXPECT_EQ(Stack(), (Strings{"Lobby"}));
    }
}

TEST_F(PopupWindowsTest, TheCaughtPopupWithOtherParametersStillPausesAndPaysNothing) {
    UserData::Instance().SetCoins(10);
    // An int is not the window's record, so there is no reward to pay. The pause must not depend
    // on the record, and closing must still end it.
    Open(WindowType::MostWantedCaptured, 7);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    BackKey();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(UserData::Instance().Coins(), 10);
}

}  // namespace
}  // namespace Checkpoint::Testing
