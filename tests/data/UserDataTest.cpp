/*
 * Drives the one UserData profile over a preference store made for each test, and checks a write
 * by what is stored, how many saves it took and which notifications onChanged sent. The profile
 * itself is shared by all tests, but its values come from the store: tests change keys through
 * Storage behind its back and expect its getters to follow. The owned items are a space-separated
 * list of item numbers in which the default items count as owned even when the list lacks them.
 * Storage::Transaction joins several writes into one save and holds their notifications back until
 * it is done.
 */
#include "data/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "engine/core/Log.h"
#include "support/ScopedPreferences.h"

namespace Checkpoint {
namespace {

using Type = UserData::Type;
using enum ObjectsType;

class UserDataTest : public testing::Test {
protected:
    // The profile outlives the fixture, and the listeners refer to the fixture and to locals of
    // the test, so none may stay registered.
    void TearDown() override {
        for (auto id : _listeners)
            _user.onChanged.Remove(id);
    }

    /// Adds a listener that is removed after the test, even one that fails half way.
    void Listen(std::function<void(Type)> listener) {
        _listeners.push_back(_user.onChanged.Add(std::move(listener)));
    }

    /// Records every notification from now on.
    std::vector<Type>& Record() {
        // Call it once per test: a second call would add another listener and record each
        // notification twice. The returned reference is to the member itself, so it keeps growing
        // as writes happen, and clearing it starts a new record.
        Listen([this](Type type) { _notified.push_back(type); });
        return _notified;
    }

    Testing::ScopedPreferences _prefs;
    // The same object in every test, so a fresh start has to come from the preference store, not
    // from here.
    UserData& _user = UserData::Instance();
    std::vector<Type> _notified;
    std::vector<Engine::Event<Type>::ListenerId> _listeners;
};

TEST_F(UserDataTest, ThereIsOneProfile) {
    EXPECT_EQ(&UserData::Instance(), &UserData::Instance());
}

TEST_F(UserDataTest, AFreshInstallHasTheDefaults) {
    EXPECT_EQ(_user.CurrentLevel(), 1);
    EXPECT_EQ(_user.Coins(), 0);
    EXPECT_EQ(_user.OfficerUniform(), OfficerUniform1);
    EXPECT_EQ(_user.OfficerHat(), OfficeHat1);
    EXPECT_EQ(_user.OfficerAccessories(), OfficerAccessories0);
    EXPECT_EQ(_user.Desktop(), Desktop1);
    EXPECT_EQ(_user.Detector(), Detector1);
    // This is the order in which missing default items are added. Their numbers are 4, 0, 8, 22
    // and 17, the sequence the stored lists below begin with.
    EXPECT_EQ(_user.AllPurchasedItem(), (std::vector<ObjectsType>{Detector1, Desktop1, OfficeHat1,
                                                                  OfficerAccessories0, OfficerUniform1}));
}

TEST_F(UserDataTest, AFreshInstallOwnsExactlyTheFiveDefaultItems) {
    const std::vector<ObjectsType> defaults(UserData::DefaultItems.begin(), UserData::DefaultItems.end());
    // Walks every number below kObjectsTypeCount, so an item that became owned by default without
    // being listed in DefaultItems would fail here.
    for (int32_t value = 0; value < kObjectsTypeCount; ++value) {
        auto type = static_cast<ObjectsType>(value);
        bool isDefault = std::find(defaults.begin(), defaults.end(), type) != defaults.end();
        EXPECT_EQ(_user.IsPurchased(type), isDefault) << ObjectsTypeName(type);
    }
}

TEST_F(UserDataTest, TheFirstPurchaseStoresTheDefaultsAndTheNewItem) {
    std::vector<Type>& notified = Record();
    size_t savesBefore = _prefs.Store().SaveCount();

    _user.PurchaseItem(Detector2);

    // While the key is absent the defaults are only implied. The first purchase writes them out, 4
    // 0 8 22 17, and puts Detector2, number 5, at the end.
    EXPECT_EQ(Storage::GetString(PreferenceKeys::PurchasedItems, "absent"), "4 0 8 22 17 5");
    EXPECT_EQ(notified, (std::vector<Type>{Type::Purchase}));
    // The defaults and the new item go out in a single save, with a single notification.
    EXPECT_EQ(_prefs.Store().SaveCount(), savesBefore + 1);
    EXPECT_TRUE(_user.IsPurchased(Detector2));
    EXPECT_TRUE(_user.IsPurchased(Desktop1));

    // The list now exists, so only 11 is appended and the defaults are not repeated.
    _user.PurchaseItem(OfficeHat4);
    EXPECT_EQ(Storage::GetString(PreferenceKeys::PurchasedItems, "absent"), "4 0 8 22 17 5 11");
}

// A repeated purchase is neither an error nor a write: it logs one warning and leaves store, save
// count and listeners alone.
TEST_F(UserDataTest, BuyingAnOwnedItemOnlyWarns) {
    struct Case {
        ObjectsType type;
        const char* warning;
    };
    const Case cases[] = {
        {Desktop1, "Item Desktop1 already purchased"},
        {OfficerAccessories0, "Item OfficerAccessories0 already purchased"},
        {OfficerUniform1, "Item OfficerUniform1 already purchased"},
    };
    std::vector<Type>& notified = Record();
    for (const Case& c : cases) {
        Engine::LogCapture log;
        _user.PurchaseItem(c.type);
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, c.warning), 1u) << c.warning;
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_TRUE(notified.empty());
    EXPECT_FALSE(_prefs.Store().HasKey(PreferenceKeys::PurchasedItems)) << "the key stays absent";
    // Zero rather than a difference, since the store is new and nothing before this point may have
    // saved.
    EXPECT_EQ(_prefs.Store().SaveCount(), 0u);

    // The cases above are owned by default; this item is owned through the stored list, which
    // takes the same path to the warning. The first purchase happens before the log is captured,
    // so the warning can only come from the second.
    _user.PurchaseItem(Desktop3);
    Engine::LogCapture log;
    _user.PurchaseItem(Desktop3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Item Desktop3 already purchased"));
    EXPECT_EQ(Storage::GetString(PreferenceKeys::PurchasedItems, "absent"), "4 0 8 22 17 2");
}

TEST_F(UserDataTest, EveryWriteStoresSavesAndNotifiesEvenWithTheSameValue) {
    struct Case {
        const char* property;
        std::function<void()> write;
        std::string_view key;
        int32_t stored;
        Type notification;
    };
    // Coins 0 and Desktop1 are already the defaults, so these writes change nothing for a reader.
    // They must still be stored, saved and announced.
    const Case cases[] = {
        {"CurrentLevel", [this] { _user.SetCurrentLevel(7); }, PreferenceKeys::CurrentLevel, 7,
         Type::CurrentLevel},
        {"Coins", [this] { _user.SetCoins(0); }, PreferenceKeys::Coins, 0, Type::Coins},
        {"OfficerUniform", [this] { _user.SetOfficerUniform(OfficerUniform3); },
         PreferenceKeys::OfficerUniform, 19, Type::OfficerUniform},
        {"OfficerHat", [this] { _user.SetOfficerHat(OfficeHat5); }, PreferenceKeys::OfficerHat, 12,
         Type::OfficerHat},
        {"OfficerAccessories", [this] { _user.SetOfficerAccessories(OfficerAccessories2); },
         PreferenceKeys::OfficerAccessories, 14, Type::OfficerAccessories},
        {"Desktop", [this] { _user.SetDesktop(Desktop1); }, PreferenceKeys::Desktop, 0, Type::Desktop},
        {"Detector", [this] { _user.SetDetector(Detector4); }, PreferenceKeys::Detector, 7, Type::Detector},
    };
    std::vector<Type>& notified = Record();
    for (const Case& c : cases) {
        // Empties the fixture's record through the reference, so each case sees only its own two
        // notifications.
        notified.clear();
        size_t savesBefore = _prefs.Store().SaveCount();
        c.write();
        c.write();
        // The -1 default shows that the key was really written, even where the stored number is 0.
        EXPECT_EQ(Storage::GetInt(c.key, -1), c.stored) << c.property;
        EXPECT_EQ(notified, (std::vector<Type>{c.notification, c.notification})) << c.property;
        EXPECT_EQ(_prefs.Store().SaveCount(), savesBefore + 2) << c.property;
    }
    // Read after all the cases have run, so a setter that wrote to another property's key would
    // show here.
    EXPECT_EQ(_user.CurrentLevel(), 7);
    EXPECT_EQ(_user.OfficerUniform(), OfficerUniform3);
    EXPECT_EQ(_user.OfficerHat(), OfficeHat5);
    EXPECT_EQ(_user.OfficerAccessories(), OfficerAccessories2);
    EXPECT_EQ(_user.Detector(), Detector4);
}

TEST_F(UserDataTest, WritingTheOwnedItemsNotifiesPurchase) {
    std::vector<Type>& notified = Record();
    _user.SetAllPurchasedItem({OfficeHat2, Desktop1});
    // The setter replaces the whole list. An empty one is stored as empty text, not by removing
    // the key, which is why the "absent" default does not come back.
    _user.SetAllPurchasedItem({});
    EXPECT_EQ(Storage::GetString(PreferenceKeys::PurchasedItems, "absent"), "");
    EXPECT_EQ(notified, (std::vector<Type>{Type::Purchase, Type::Purchase}));
}

TEST_F(UserDataTest, AListenerSeesTheNewValueAndItsOwnWritesNest) {
    std::vector<std::string> seen;
    Listen([this, &seen](Type type) {
        seen.push_back("first " + std::to_string(static_cast<int>(type)) + " coins " +
                       std::to_string(_user.Coins()));
        // Without this condition the listener would answer its own CurrentLevel notification with
        // another level write, without end.
        if (type == Type::Coins)
            _user.SetCurrentLevel(_user.CurrentLevel() + 1);
    });
    Listen([this, &seen](Type type) {
        seen.push_back("second " + std::to_string(static_cast<int>(type)) + " level " +
                       std::to_string(_user.CurrentLevel()));
    });

    // Coins is notification 1 and CurrentLevel is 0. The first listener hears 1 and raises the
    // level from 1 to 2; that write notifies both listeners with 0 before it returns. Only then
    // does the second listener hear 1, so it learns of the level before the coins that caused it.
    _user.SetCoins(40);

    // The nested CurrentLevel notification reaches everyone before the second listener hears of Coins.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1 coins 40", "first 0 coins 40", "second 0 level 2",
                                              "second 1 level 2"}));
}

TEST_F(UserDataTest, AnUnreadablePieceOfTheOwnedListCostsNothingElse) {
    struct Case {
        const char* stored;
        std::vector<ObjectsType> owned;  // before the purchase of OfficeHat3
        const char* warning;             // none: nothing to tell
        const char* afterPurchase;
    };
    // Extra spaces are harmless here, though Storage::GetArray rejects them: "3  5 " gives 3 and 5
    // without a warning. Readable items keep their stored order, the missing defaults follow, and
    // a purchase adds 10 for OfficeHat3. A piece that is no 32-bit number is kept as text and
    // moved to the end, so "4 0 x" becomes "4 0 8 22 17 10 x".
    const Case cases[] = {
        {"4 0 x",
         {Detector1, Desktop1, OfficeHat1, OfficerAccessories0, OfficerUniform1},
         "Skipped 1 unreadable owned item(s) of \"purchased_items\" in the preference store, the first "
         "\"x\"; the others are kept",
         "4 0 8 22 17 10 x"},
        {"4 0 8 22 17 3 99999999999 5",
         {Detector1, Desktop1, OfficeHat1, OfficerAccessories0, OfficerUniform1, Desktop4, Detector2},
         "Skipped 1 unreadable owned item(s) of \"purchased_items\" in the preference store, the first "
         "\"99999999999\"; the others are kept",
         "4 0 8 22 17 3 5 10 99999999999"},
        {"3  5 ",
         {Desktop4, Detector2, Detector1, Desktop1, OfficeHat1, OfficerAccessories0, OfficerUniform1},
         nullptr,
         "3 5 4 0 8 22 17 10"},
        {"",
         {Detector1, Desktop1, OfficeHat1, OfficerAccessories0, OfficerUniform1},
         nullptr,
         "4 0 8 22 17 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Storage::SetString(PreferenceKeys::PurchasedItems, c.stored);
        {
            // The inner block ends the capture before the purchase, so only the two reads are
            // counted.
            Engine::LogCapture log;
            EXPECT_EQ(_user.AllPurchasedItem(), c.owned);
            EXPECT_TRUE(_user.IsPurchased(Desktop1));
            EXPECT_EQ(log.Lines().size(), c.warning ? 1u : 0u)
                << "the same damage is told once, however often read";
            if (c.warning) {
                EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning));
            }
        }
        _user.PurchaseItem(OfficeHat3);
        EXPECT_EQ(Storage::GetString(PreferenceKeys::PurchasedItems, "absent"), c.afterPurchase)
            << "a purchase never writes back less than it read";
        // The new item must be found although an unreadable piece may now follow it in the list.
        EXPECT_TRUE(_user.IsPurchased(OfficeHat3));
    }
}

TEST_F(UserDataTest, WritesInATransactionAreOneSaveAndNotifyAfterItInOrder) {
    // Done before recording starts, so this notification is not in the expected list.
    _user.SetCoins(100);
    std::vector<Type>& notified = Record();
    std::vector<std::string> seenInside;
    // Notes the save count at the moment of each notification, which shows whether the save came
    // first.
    Listen([&](Type) { seenInside.push_back(std::to_string(_prefs.Store().SaveCount())); });
    size_t savesBefore = _prefs.Store().SaveCount();

    Storage::Transaction([&] {
        // Reads inside the transaction see its own unsaved writes: 100 - 40 gives 60 at once, so
        // later steps can build on earlier ones.
        _user.SetCoins(_user.Coins() - 40);
        _user.PurchaseItem(Desktop3);
        // An inner transaction joins the outer one. Its end neither saves nor notifies; both wait
        // for the outermost to finish.
        Storage::Transaction([&] { _user.SetDesktop(Desktop3); });
        EXPECT_EQ(_user.Coins(), 60) << "values read back at once";
        EXPECT_TRUE(notified.empty()) << "nothing is told before the save";
        EXPECT_EQ(_prefs.Store().SaveCount(), savesBefore) << "not even by the inner transaction";
    });

    EXPECT_EQ(_prefs.Store().SaveCount(), savesBefore + 1);
    // The notifications come in the order of the writes, the inner transaction's included, and
    // each is delivered after the one shared save.
    EXPECT_EQ(notified, (std::vector<Type>{Type::Coins, Type::Purchase, Type::Desktop}));
    const std::string afterSave = std::to_string(savesBefore + 1);
    EXPECT_EQ(seenInside, (std::vector<std::string>{afterSave, afterSave, afterSave}));

    _user.AdvanceLevel();
    EXPECT_EQ(_prefs.Store().SaveCount(), savesBefore + 2) << "a write outside one saves at once";
}

TEST_F(UserDataTest, TheDayCounterStopsAtTheLargestDay) {
    struct Case {
        int32_t stored;
        int32_t next;
    };
    // 2147483647 is the largest 32-bit number and adding one would overflow, so the last case
    // stays where it is. The case before it shows that the limit itself can still be reached.
    for (Case c : {Case{1, 2}, Case{2147483646, 2147483647}, Case{2147483647, 2147483647}}) {
        Storage::SetInt(PreferenceKeys::CurrentLevel, c.stored);
        _user.AdvanceLevel();
        EXPECT_EQ(_user.CurrentLevel(), c.next) << c.stored;
    }
}

TEST_F(UserDataTest, ClearingTheStoreBringsBackTheDefaults) {
    _user.SetCoins(300);
    _user.SetDesktop(Desktop4);
    _user.PurchaseItem(Desktop4);
    // The profile is not told about this and needs no reset: its getters read the store again and
    // find the keys gone.
    Storage::Clear();
    EXPECT_EQ(_user.Coins(), 0);
    EXPECT_EQ(_user.Desktop(), Desktop1);
    EXPECT_FALSE(_user.IsPurchased(Desktop4));
}

TEST_F(UserDataTest, StoredValuesAreReadAsTheyAre) {
    Storage::SetInt(PreferenceKeys::CurrentLevel, 120);
    Storage::SetInt(PreferenceKeys::Desktop, 99);
    // 22 and 3 come first as stored, then 4, 0, 8 and 17 are added in default order. 22 is a
    // default already in the list, so it is not added twice.
    Storage::SetString(PreferenceKeys::PurchasedItems, "22 3");
    EXPECT_EQ(_user.CurrentLevel(), 120);
    EXPECT_EQ(static_cast<int32_t>(_user.Desktop()), 99) << "no range check";
    EXPECT_EQ(_user.AllPurchasedItem(), (std::vector<ObjectsType>{OfficerAccessories0, Desktop4, Detector1,
                                                                  Desktop1, OfficeHat1, OfficerUniform1}))
        << "in stored order, then the default items the list lacks";
}

}  // namespace
}  // namespace Checkpoint
