// Store entries and badges in the real lobby, tapped through the input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "catalogue/StoreConfig.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyScene.h"

namespace Checkpoint::Lobby {
namespace {

using enum ObjectsType;

// Checks what a store entry and a badge show against what the player owns and can pay. Tests start
// the lobby with a chosen number of coins and owned items, tap entries, then compare the profile,
// its change events, the entry's look and the objects on stage. Prices are read from the catalogue
// through Price and _prices, so the boundary cases, exactly enough and one coin short, hold when
// prices change. The badge tests restart the game for each case over a wiped store, or change
// coins and buy in one running game.
constexpr const char* kDesks = "DeskPopup/List";
constexpr const char* kDetectors = "DetectorPopup/List";

// Reads an entry's state from what is drawn, not from the profile, so that the tests can compare
// the two.
class StoreListItemTest : public LobbyScene {
protected:
    // Both signs have to agree: the bought colour and a hidden price plate, which is the parent of
    // the price text. An entry with only one of them is neither Owned nor NotOwned, so one is not
    // simply the negation of the other.
    static bool Owned(const StoreListItem& entry) {
        return entry.background->color == entry.bougthColor && !Shows(entry.priceText->Owner().Parent());
    }
    static bool NotOwned(const StoreListItem& entry) {
        return entry.background->color == entry.notBougthColor && Shows(entry.priceText->Owner().Parent());
    }
    // Independent of ownership: an owned item that is not in use has no mark.
    static bool Chosen(const StoreListItem& entry) { return Shows(&entry.choosedIcon->Owner()); }
};

TEST_F(StoreListItemTest, ExactlyEnoughCoinsBuyAndChooseTheItem) {
    // The coins equal the price, the lowest amount that may buy, and leave a balance of exactly 0.
    Start(Price(Desktop2));
    Tap("MainLobby/StoreButtons/DeskButton");
    StoreListItem& desk2 = Entry(kDesks, Desktop2);
    ASSERT_TRUE(NotOwned(desk2));
    ASSERT_EQ(desk2.priceText->text, std::to_string(Price(Desktop2)));

    std::vector<UserData::Type> changes;
    std::vector<size_t> savesSeen;
    // Notes the save count at the moment of each event, which shows whether the listener was told
    // before or after the save.
    Listen([&](UserData::Type type) {
        changes.push_back(type);
        savesSeen.push_back(_store.SaveCount());
    });
    // Taken after the listener is set and the pop-up is open, so only saves caused by the tap
    // count.
    size_t savesBefore = _store.SaveCount();
    Tap(desk2.Owner());

    EXPECT_EQ(_store.SaveCount(), savesBefore + 1) << "paying, owning and choosing are one save";
    // Three events, each seeing savesBefore + 1. If the first event came before the save, its
    // entry would be savesBefore and the vectors would differ.
    EXPECT_EQ(savesSeen, std::vector<size_t>(3, savesBefore + 1)) << "each told after that save";
    EXPECT_EQ(Profile().Coins(), 0);
    EXPECT_TRUE(Profile().IsPurchased(Desktop2));
    EXPECT_EQ(Profile().Desktop(), Desktop2);
    // The order is checked too: coins are taken, the item becomes owned, and then it is chosen.
    EXPECT_EQ(changes,
              (std::vector{UserData::Type::Coins, UserData::Type::Purchase, UserData::Type::Desktop}));
    EXPECT_TRUE(Owned(desk2)) << "bought colour, no price plate";
    EXPECT_TRUE(Chosen(desk2));
    EXPECT_FALSE(Chosen(Entry(kDesks, Desktop1))) << "the mark moved from the default desk";
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Desktop")), "Desktop2")
        << "the lobby shows the new desk";
}

TEST_F(StoreListItemTest, OneCoinTooFewOnlyLogsNotEnoughMoney) {
    // One coin below the price, the highest balance that must still be refused.
    Start(Price(Desktop3) - 1);
    Tap("MainLobby/StoreButtons/DeskButton");
    StoreListItem& desk3 = Entry(kDesks, Desktop3);
    int changes = 0;
    // Counts events of any type, so a refused purchase that touched the profile in some other way
    // fails too.
    Listen([&](UserData::Type) { ++changes; });
    Engine::LogCapture log;
    Tap(desk3.Owner());

    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Not enough money"), 1u);
    EXPECT_EQ(changes, 0) << "nothing written to the profile";
    EXPECT_EQ(Profile().Coins(), Price(Desktop3) - 1);
    EXPECT_FALSE(Profile().IsPurchased(Desktop3));
    EXPECT_EQ(Profile().Desktop(), Desktop1);
    EXPECT_TRUE(NotOwned(desk3));
    EXPECT_FALSE(Chosen(desk3));
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Desktop")), "Desktop1");
}

TEST_F(StoreListItemTest, AnItemTooDearSaysSoBeforeTheTapAndOnIt) {
    // This balance has to cover the second desk but not the third, so the test needs Desktop2 to
    // cost less than Desktop3.
    Start(Price(Desktop3) - 1);
    Tap("MainLobby/StoreButtons/DeskButton");
    StoreListItem& desk2 = Entry(kDesks, Desktop2);
    StoreListItem& desk3 = Entry(kDesks, Desktop3);
    // The colour of a price within reach, kept to compare with the third desk now and again after
    // its lock is lifted.
    Engine::Color normal = desk2.priceText->color;
    EXPECT_FALSE(Shows(desk2.lock.Get())) << "affordable";
    EXPECT_TRUE(Shows(desk3.lock.Get())) << "a lock, not colour alone";
    EXPECT_EQ(desk3.priceText->color, desk3.tooDearColor);
    EXPECT_NE(normal, desk3.tooDearColor);
    // Checked before the tap as well, so the message below is known to come from the tap and not
    // to have been there from the start.
    EXPECT_FALSE(Shows(&Lobby(std::string(kDesks) + "/Desktop3/NotEnough")));

    Tap(desk3.Owner());
    EXPECT_TRUE(desk3.notEnoughAnimation->IsPlaying()) << "the entry shakes";
    EXPECT_TRUE(Shows(&Lobby(std::string(kDesks) + "/Desktop3/NotEnough")));
    EXPECT_EQ(Lobby(std::string(kDesks) + "/Desktop3/NotEnough/Label").GetComponent<Engine::Text>()->text,
              "Not enough coins");

    // One more coin, set straight in the profile with no tap or rebuild: the entry that is already
    // on screen has to follow.
    Profile().SetCoins(Price(Desktop3));
    EXPECT_FALSE(Shows(desk3.lock.Get())) << "coins earned lift the lock at once";
    EXPECT_EQ(desk3.priceText->color, normal);
}

TEST_F(StoreListItemTest, TappingAnOwnedItemOnlyChoosesIt) {
    // Desktop4 is owned from the start and the balance is rich, so a wrong second payment would
    // show as fewer than 1000 coins.
    Start(1000, {Desktop4});
    Tap("MainLobby/StoreButtons/DeskButton");
    StoreListItem& desk4 = Entry(kDesks, Desktop4);
    ASSERT_TRUE(Owned(desk4));
    Tap(desk4.Owner());
    EXPECT_EQ(Profile().Coins(), 1000);
    EXPECT_EQ(Profile().Desktop(), Desktop4);
    EXPECT_TRUE(Chosen(desk4));

    // The chosen one again: the same value written once more, nothing paid.
    int desktopChanges = 0;
    // The comparison adds 1 or 0. The listener is set after the first choice, so only the second
    // tap is counted.
    Listen([&](UserData::Type type) { desktopChanges += type == UserData::Type::Desktop; });
    Tap(desk4.Owner());
    // Choosing the current desk again still raises the event once, though the value stays the
    // same.
    EXPECT_EQ(desktopChanges, 1);
    EXPECT_EQ(Profile().Coins(), 1000);
}

TEST_F(StoreListItemTest, OnAFreshInstallTheFiveDefaultsAreOwnedAndChosen) {
    Start();
    Tap("MainLobby/StoreButtons/OfficerButton");
    struct Case {
        const char* list;
        ObjectsType defaultItem;
    };
    // The desk and detector lists are read while their pop-ups are closed. The officer list holds
    // its uniforms here because the pop-up has just opened on them.
    for (Case c : {Case{kDesks, Desktop1}, Case{kDetectors, Detector1},
                   Case{"OfficerPopup/Scroll/Viewport/Content", OfficerUniform1}})
        for (StoreListItem* entry : Entries(c.list)) {
            bool isDefault = entry->Item().type == c.defaultItem;
            // Owned and NotOwned are both checked because an entry with mixed signs would be false
            // for both.
            EXPECT_EQ(Owned(*entry), isDefault) << ObjectsTypeName(entry->Item().type);
            EXPECT_EQ(NotOwned(*entry), !isDefault) << ObjectsTypeName(entry->Item().type);
            EXPECT_EQ(Chosen(*entry), isDefault) << ObjectsTypeName(entry->Item().type);
        }
    // The officer list holds one category at a time, so the right tab is tapped before each
    // lookup. The variable hat also takes the default glasses.
    for (ObjectsType hat : {OfficeHat1, OfficerAccessories0}) {
        Tap(hat == OfficeHat1 ? "OfficerPopup/Tabs/HatToggle" : "OfficerPopup/Tabs/GlassesToggle");
        EXPECT_TRUE(Chosen(Entry("OfficerPopup/Scroll/Viewport/Content", hat))) << ObjectsTypeName(hat);
    }
}

TEST_F(StoreListItemTest, BuyingDetector2ReplacesTheDetectorInTheLobbyAndAtTheCheckpoint) {
    Start(Price(Detector2));
    // Found once, before the purchase, and read again after it, so the look must change under this
    // same object.
    Engine::GameObject* checkpointDetector = Find("GameController/Detector");
    ASSERT_NE(checkpointDetector, nullptr);
    ASSERT_EQ(LookUnder(*checkpointDetector), "Detector1");
    Tap("MainLobby/StoreButtons/DetectorButton");
    Tap(Entry(kDetectors, Detector2).Owner());

    EXPECT_EQ(Profile().Detector(), Detector2);
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Detector")), "Detector2");
    EXPECT_EQ(LookUnder(*checkpointDetector), "Detector2") << "the checkpoint follows while it is hidden";
    EXPECT_TRUE(Chosen(Entry(kDetectors, Detector2)));
    EXPECT_FALSE(Chosen(Entry(kDetectors, Detector1)));
}

class CustomizeWarningTest : public StoreListItemTest {
protected:
    // Reads the badge's own flag and not its visibility, so badges on the tabs of a closed pop-up
    // can be checked too.
    bool BadgeShown(const std::string& owner) { return Lobby(owner + "/Badge").ActiveSelf(); }
};

TEST_F(CustomizeWarningTest, ABadgeShowsOnlyWhenAnUnownedItemOfItsGroupIsAffordable) {
    // The cheapest unowned item of each group decides; a group owned whole never shows a badge.
    struct Case {
        const char* name;
        int32_t coins;
        std::vector<ObjectsType> owned;
        bool desk, detector, officer, uniform, hat, glasses;
    };
    const int32_t glasses1 = Price(OfficerAccessories1);
    // The whole desk list without its first entry, which is the default desk.
    std::vector<ObjectsType> everyDesk = KindsOf(LookSlot::Desktop);
    everyDesk.erase(everyDesk.begin());  // the default is everyone's already
    // The columns run desk, detector, officer, uniform, hat, glasses, and the officer column is on
    // when one of the last three is. The rows also rest on the price order: at the price of
    // Desktop2 a hat and glasses are affordable, but no detector and no uniform. Owning Desktop2
    // at that same balance turns the desk badge off, as the other desks cost more.
    const Case cases[] = {
        {"no coins", 0, {}, false, false, false, false, false, false},
        {"cheapest glasses exactly", glasses1, {}, false, false, true, false, false, true},
        {"one coin short of the cheapest glasses",
         glasses1 - 1,
         {},
         false,
         false,
         false,
         false,
         false,
         false},
        {"cheapest desk exactly", Price(Desktop2), {}, true, false, true, false, true, true},
        {"cheapest desk owned", Price(Desktop2), {Desktop2}, false, false, true, false, true, true},
        {"every desk owned, rich",
         10000,
         everyDesk,
         false,
         true,
         true,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiped before each start, so purchases and coins of the previous case do not leak into
        // this one.
        _store.DeleteAll();
        Start(c.coins, c.owned);
        EXPECT_EQ(BadgeShown("MainLobby/StoreButtons/DeskButton"), c.desk);
        EXPECT_EQ(BadgeShown("MainLobby/StoreButtons/DetectorButton"), c.detector);
        EXPECT_EQ(BadgeShown("MainLobby/StoreButtons/OfficerButton"), c.officer);
        EXPECT_EQ(BadgeShown("OfficerPopup/Tabs/UniformToggle"), c.uniform);
        EXPECT_EQ(BadgeShown("OfficerPopup/Tabs/HatToggle"), c.hat);
        EXPECT_EQ(BadgeShown("OfficerPopup/Tabs/GlassesToggle"), c.glasses);
        // The game is ended before the next pass clears the store, so no running lobby sees it
        // emptied.
        _game.reset();
    }
}

TEST_F(CustomizeWarningTest, TheOfficerBadgeCountsTheHatsToo) {
    // Every uniform and every pair of glasses owned: only a hat can light the officer's badge.
    std::vector<ObjectsType> owned;
    // With these two groups owned whole, their tab badges must stay off at both balances below.
    for (LookSlot slot : {LookSlot::Uniform, LookSlot::Glasses})
        for (const StoreItem& item : _prices.Items(slot))
            owned.push_back(item.type);
    // Starts at the largest value, so the first hat that counts replaces it.
    int32_t cheapestHat = std::numeric_limits<int32_t>::max();
    // OfficeHat1 is left out because everybody owns it already, and an owned item cannot light a
    // badge.
    for (const StoreItem& hat : _prices.Items(LookSlot::Hat))
        if (hat.type != OfficeHat1)
            cheapestHat = std::min(cheapestHat, hat.price);
    // Two rounds around the boundary: one coin short keeps the hat and officer badges off, the
    // exact price lights both.
    for (int32_t coins : {cheapestHat - 1, cheapestHat}) {
        SCOPED_TRACE(coins);
        _store.DeleteAll();
        Start(coins, owned);
        bool affordable = coins == cheapestHat;
        EXPECT_EQ(BadgeShown("MainLobby/StoreButtons/OfficerButton"), affordable);
        EXPECT_EQ(BadgeShown("OfficerPopup/Tabs/HatToggle"), affordable);
        EXPECT_FALSE(BadgeShown("OfficerPopup/Tabs/UniformToggle"));
        EXPECT_FALSE(BadgeShown("OfficerPopup/Tabs/GlassesToggle"));
        _game.reset();
    }
}

TEST_F(CustomizeWarningTest, ABadgeIsRedrawnAfterAPurchaseNotWhenCoinsAloneRise) {
    Start(Price(Desktop2) - 1);
    ASSERT_FALSE(BadgeShown("MainLobby/StoreButtons/DeskButton"));
    // Enough for the desk now, yet the badge is expected to stay off. This differs from the lock
    // on a store entry, which follows the coins at once.
    Profile().SetCoins(1000);
    EXPECT_FALSE(BadgeShown("MainLobby/StoreButtons/DeskButton")) << "coins alone do not redraw it";
    EXPECT_FALSE(BadgeShown("MainLobby/StoreButtons/DetectorButton"));

    Tap("MainLobby/StoreButtons/OfficerButton");
    Tap("OfficerPopup/Tabs/HatToggle");
    // The purchase is in another group, and the desk and detector badges checked next belong to
    // the hidden main lobby, so the redraw has to reach badges out of sight.
    Tap(Entry("OfficerPopup/Scroll/Viewport/Content", OfficeHat2).Owner());
    ASSERT_TRUE(Profile().IsPurchased(OfficeHat2));
    EXPECT_TRUE(BadgeShown("MainLobby/StoreButtons/DeskButton")) << "every badge is redrawn after a purchase";
    EXPECT_TRUE(BadgeShown("MainLobby/StoreButtons/DetectorButton"));
}

TEST_F(CustomizeWarningTest, ATabBadgeFirstShownAfterAPurchaseClaimsNothingThatIsNoLongerSo) {
    // A starting value of 1073741824, far above the prices; the default uniform is not in the loop
    // because it is owned.
    int32_t cheapestUniform = 1 << 30;
    for (ObjectsType uniform : {OfficerUniform2, OfficerUniform3, OfficerUniform4, OfficerUniform5})
        cheapestUniform = std::min(cheapestUniform, Price(uniform));
    // After the desk the coins fall 4 short of the cheapest uniform.
    Start(Price(Desktop2) + cheapestUniform - 4);
    Tap("MainLobby/StoreButtons/DeskButton");
    Tap(Entry(kDesks, Desktop2).Owner());
    ASSERT_EQ(Profile().Coins(), cheapestUniform - 4);
    Tap("DeskPopup/DoneButton");
    // The tab is seen for the first time here, after the purchase, so a badge worked out from the
    // old balance would show wrongly.
    Tap("MainLobby/StoreButtons/OfficerButton");
    EXPECT_FALSE(BadgeShown("OfficerPopup/Tabs/UniformToggle")) << "no uniform is affordable any more";
}

}  // namespace
}  // namespace Checkpoint::Lobby
