/*
 * Checks Storage from both sides over an in-memory preference store: tests write through Storage
 * and look at the raw store, or fill the raw store and read through Storage, so a mistake shared
 * by a getter and its setter still shows. The fixture points the engine context at its own store
 * before each test, and the Storage calls find their store through that context. Save counts,
 * pending changes and captured log lines show when a write is saved and how a bad value is
 * reported. Listeners must be added through the fixture, which removes them afterwards. The last
 * two tests replace the context's store with null and with an SQLite file.
 */
#include "data/Storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/PreferenceKeys.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

// Compared with the captured log, so rewording the message in Storage fails the parsing tests even
// when the values are right.
constexpr const char* kParseProblem = "Problem with parse int array";

class StorageTest : public testing::Test {
protected:
    // The context gets a bare pointer to a member of this fixture. It is set again before each
    // test, so a test may leave the context pointing at nothing.
    void SetUp() override { Engine::EngineContext::Current().preferences = &_store; }

    // The events belong to Storage, not to the fixture, and the listeners hold references to a
    // test's locals. One left behind would be called by a later test after those locals are gone.
    void TearDown() override {
        for (auto& [event, id] : _listeners)
            event->Remove(id);
    }

    /// Adds a listener that is removed after the test, even one that fails half way.
    void Listen(Engine::Event<bool>& event, std::function<void(bool)> listener) {
        // The id is stored together with the event that issued it, since removal has to go back to
        // that same event.
        _listeners.emplace_back(&event, event.Add(std::move(listener)));
    }

    // Tests use this directly to get round Storage, either to plant a raw value or to see exactly
    // what was written.
    Engine::MemoryPreferenceStore _store;

private:
    std::vector<std::pair<Engine::Event<bool>*, Engine::Event<bool>::ListenerId>> _listeners;
};

// One bad piece discards the whole list: the result is empty, neither the numbers before the bad
// piece nor the caller's default.
TEST_F(StorageTest, GetArrayParsesEveryPieceOrNothing) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        std::string stored;
        bool parses;
        std::vector<int32_t> expected;
    };
    // The text is split at single spaces, and other whitespace is tolerated only around the number
    // inside a piece. So "\t-3\r\n 4\v" splits into two pieces and gives -3 and 4, while "1\t2" is
    // one piece with text left after the 1 and fails. Two spaces in a row, or one at either end,
    // make an empty piece, which fails too. 2147483647 is the largest value accepted; 2147483648
    // is one too many.
    const Case cases[] = {
        {"4 0 8 22 17", true, {4, 0, 8, 22, 17}},
        {"7", true, {7}},
        {"-5", true, {-5}},
        {"+7", true, {7}},
        {"-0", true, {0}},
        {"007", true, {7}},
        {"\t3", true, {3}},
        {"3\t", true, {3}},
        {"\t-3\r\n 4\v", true, {-3, 4}},
        {"2147483647 -2147483648", true, {kMax, kMin}},
        {"", false, {}},
        {"1  2", false, {}},
        {"1 2 ", false, {}},
        {" 1", false, {}},
        {" ", false, {}},
        {"1 x", false, {}},
        {"\t", false, {}},
        {"+", false, {}},
        {"-", false, {}},
        {"+-5", false, {}},
        {"--5", false, {}},
        {"- 5", false, {}},
        {"1\t2", false, {}},
        {"1.5", false, {}},
        {"1,000", false, {}},
        {"0x10", false, {}},
        {"1e3", false, {}},
        {"\xd9\xa3", false, {}},
        {"2147483648", false, {}},
        {"-2147483649", false, {}},
        {"99999999999", false, {}},
        {"1 99999999999999999999999", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"");
        _store.SetString("array", c.stored);
        // Created anew for each case, so the count below covers this one read.
        LogCapture log;
        // No case expects 99, so a failed parse that fell back to the default would be noticed.
        EXPECT_EQ(Storage::GetArray("array", {99}), c.expected);
        EXPECT_EQ(log.Count(LogLevel::Info, kParseProblem), c.parses ? 0u : 1u);
    }
}

// An absent key is no error: the default comes back and nothing is logged. A key that is present
// with empty text is different, giving an empty list and a logged problem.
TEST_F(StorageTest, GetArrayOfAnAbsentKeyReturnsTheDefault) {
    LogCapture log;
    EXPECT_EQ(Storage::GetArray("array", {1, 2, 3}), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Storage::GetArray("array", {}), std::vector<int32_t>{});
    EXPECT_TRUE(log.Lines().empty());
}

// The stored number is read as empty text, which then fails to parse just as "" does. The default
// {1} is not used, because the key exists.
TEST_F(StorageTest, GetArrayOfANonStringReadsAsEmptyText) {
    _store.SetInt("array", 5);
    LogCapture log;
    EXPECT_EQ(Storage::GetArray("array", {1}), std::vector<int32_t>{});
    EXPECT_EQ(log.Count(LogLevel::Info, kParseProblem), 1u);
}

TEST_F(StorageTest, SetArrayWritesSpaceSeparatedDecimals) {
    struct Case {
        std::vector<int32_t> values;
        std::string stored;
    };
    const Case cases[] = {
        {{}, ""},
        {{5}, "5"},
        {{1, -2, 30}, "1 -2 30"},
        {{0, 0}, "0 0"},
        {{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
         "-2147483648 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"");
        Storage::SetArray("array", c.values);
        EXPECT_EQ(_store.GetString("array", "absent"), c.stored);
        // The empty list survives the round trip only because a failed parse gives an empty list:
        // it is stored as "", which does not parse, and {99} is not returned.
        EXPECT_EQ(Storage::GetArray("array", {99}), c.values);
    }
}

TEST_F(StorageTest, BoolsAreStoredAsOneOrZero) {
    Storage::SetBool("flag", true);
    // Reading with -1 as the default tells a stored 0 from a key that was not written.
    EXPECT_EQ(_store.GetInt("flag", -1), 1);
    Storage::SetBool("flag", false);
    EXPECT_EQ(_store.GetInt("flag", -1), 0);
}

// Each case is read with both defaults. Where the two results differ, the default was used; where
// they agree, the stored number decided. A 2 or -1 is false even when the default is true, while
// the text "1" is not a number and leaves the choice to the default.
TEST_F(StorageTest, GetBoolIsTrueOnlyForAStoredOne) {
    struct Case {
        const char* name;
        std::function<void(Engine::PreferenceStore&)> store;
        bool withDefaultTrue;
        bool withDefaultFalse;
    };
    const Case cases[] = {
        {"absent", [](Engine::PreferenceStore&) {}, true, false},
        {"1", [](Engine::PreferenceStore& s) { s.SetInt("flag", 1); }, true, true},
        {"0", [](Engine::PreferenceStore& s) { s.SetInt("flag", 0); }, false, false},
        {"2", [](Engine::PreferenceStore& s) { s.SetInt("flag", 2); }, false, false},
        {"-1", [](Engine::PreferenceStore& s) { s.SetInt("flag", -1); }, false, false},
        {"the text 1", [](Engine::PreferenceStore& s) { s.SetString("flag", "1"); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's value, so "absent" means absent wherever it stands in the
        // list.
        _store.DeleteAll();
        c.store(_store);
        EXPECT_EQ(Storage::GetBool("flag", true), c.withDefaultTrue);
        EXPECT_EQ(Storage::GetBool("flag", false), c.withDefaultFalse);
    }
}

TEST_F(StorageTest, ValuesPassThroughToTheStore) {
    Storage::SetString("s", "Grüße");
    Storage::SetInt("i", -12);
    Storage::SetFloat("f", 0.75f);
    EXPECT_EQ(_store.GetString("s", ""), "Grüße");
    EXPECT_EQ(_store.GetInt("i", 0), -12);
    // 0.75, like 1.5 below, has an exact binary form, so comparing floats for equality is sound
    // here.
    EXPECT_EQ(_store.GetFloat("f", 0.0f), 0.75f);
    EXPECT_EQ(Storage::GetString("s", ""), "Grüße");
    EXPECT_EQ(Storage::GetInt("i", 0), -12);
    EXPECT_EQ(Storage::GetFloat("f", 0.0f), 0.75f);
    EXPECT_EQ(Storage::GetString("absent", "def"), "def");
    EXPECT_EQ(Storage::GetInt("absent", 4), 4);
    EXPECT_EQ(Storage::GetFloat("absent", 1.5f), 1.5f);
}

TEST_F(StorageTest, EveryWriteIsSavedAtOnceAndReadsNeverSave) {
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"SetString", [] { Storage::SetString("k", "v"); }},
        {"SetInt", [] { Storage::SetInt("k", 1); }},
        {"SetFloat", [] { Storage::SetFloat("k", 1.0f); }},
        {"SetBool", [] { Storage::SetBool("k", true); }},
        {"SetArray",
         [] {
             Storage::SetArray("k", {1, 2});
         }},
        {"SetLicenseAgreementWasShown", [] { Storage::SetLicenseAgreementWasShown(true); }},
        {"SetSoundsEnabled", [] { Storage::SetSoundsEnabled(false); }},
        {"SetVibroEnabled", [] { Storage::SetVibroEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so the count is taken again before each write and must grow
        // by exactly one.
        size_t before = _store.SaveCount();
        c.write();
        EXPECT_EQ(_store.SaveCount(), before + 1);
        EXPECT_FALSE(_store.HasPendingChanges());
    }

    // The results are ignored; only the save count matters. By now "k" holds the text "1 2" from
    // SetArray, so the number reads also cover a value of another type.
    size_t before = _store.SaveCount();
    Storage::GetString("k", "");
    Storage::GetInt("k", 0);
    Storage::GetFloat("k", 0.0f);
    Storage::GetBool("k", false);
    Storage::GetArray("k", {});
    Storage::LicenseAgreementWasShown();
    Storage::SoundsEnabled();
    Storage::VibroEnabled();
    EXPECT_EQ(_store.SaveCount(), before);
}

TEST_F(StorageTest, FreshInstallFlagDefaults) {
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
}

TEST_F(StorageTest, FlagsUseTheirKeys) {
    struct Case {
        std::string_view key;
        bool (*get)();
        void (*set)(bool);
    };
    const Case cases[] = {
        {"license_agreement_shown", &Storage::LicenseAgreementWasShown,
         &Storage::SetLicenseAgreementWasShown},
        {"sounds_enabled", &Storage::SoundsEnabled, &Storage::SetSoundsEnabled},
        {"vibro_enabled", &Storage::VibroEnabled, &Storage::SetVibroEnabled},
    };
    // Getter and setter are each checked against the raw key, so a pair that agreed on the wrong
    // key would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // Both values are needed: a stored 1 differs from the default of the licence flag, and a
        // stored 0 from the default of the other two.
        for (int32_t stored : {1, 0}) {
            _store.SetInt(c.key, stored);
            EXPECT_EQ(c.get(), stored == 1);
        }
        c.set(true);
        EXPECT_EQ(_store.GetInt(c.key, -1), 1);
        c.set(false);
        EXPECT_EQ(_store.GetInt(c.key, -1), 0);
    }
}

TEST_F(StorageTest, FlagWritesSaveThenRaiseEvenForTheSameValue) {
    struct Case {
        const char* name;
        Engine::Event<bool>& event;
        bool (*get)();
        void (*set)(bool);
    };
    const Case cases[] = {
        {"sounds", Storage::OnSoundEnableChanged(), &Storage::SoundsEnabled, &Storage::SetSoundsEnabled},
        {"vibro", Storage::OnVibroEnableChanged(), &Storage::VibroEnabled, &Storage::SetVibroEnabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken inside the listener, because once the setter has returned, the order of saving and
        // raising can no longer be seen.
        struct Seen {
            bool value;
            bool stored;
            size_t saves;
            bool pending;
        };
        std::vector<Seen> seen;
        // The listener stays registered until TearDown, but the list it fills ends with this
        // iteration. Each case must therefore use its own event; a second case on the same event
        // would call this listener with a dead reference.
        Listen(c.event, [&](bool value) {
            seen.push_back({value, c.get(), _store.SaveCount(), _store.HasPendingChanges()});
        });
        size_t saves = _store.SaveCount();
        // The first write changes the default true, the second repeats false, the third changes it
        // back. Three raises show that an unchanged value is announced too.
        c.set(false);
        c.set(false);
        c.set(true);
        ASSERT_EQ(seen.size(), 3u);
        const bool expected[] = {false, false, true};
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE("raise " + std::to_string(i));
            EXPECT_EQ(seen[i].value, expected[i]);
            EXPECT_EQ(seen[i].stored, expected[i]);
            // Raise 0 must already see one new save, raise 1 two, raise 2 three. An event raised
            // before saving would be one short, with the change still pending.
            EXPECT_EQ(seen[i].saves, saves + i + 1);
            EXPECT_FALSE(seen[i].pending);
        }
    }
}

TEST_F(StorageTest, EachFlagRaisesOnlyItsOwnEvent) {
    int sounds = 0;
    int vibro = 0;
    Listen(Storage::OnSoundEnableChanged(), [&](bool) { ++sounds; });
    Listen(Storage::OnVibroEnableChanged(), [&](bool) { ++vibro; });
    Storage::SetLicenseAgreementWasShown(true);
    // Writing the same key through the general SetBool stays silent; the event comes from
    // SetSoundsEnabled, so listeners miss a change made this way.
    Storage::SetBool(PreferenceKeys::SoundsEnabled, false);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(vibro, 0);
    Storage::SetSoundsEnabled(true);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(vibro, 0);
    Storage::SetVibroEnabled(true);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(vibro, 1);
}

TEST_F(StorageTest, ClearMakesEverythingReadItsDefaultWithoutSaving) {
    Storage::SetString("s", "v");
    Storage::SetInt("i", 3);
    Storage::SetArray("a", {1, 2});
    Storage::SetLicenseAgreementWasShown(true);
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    size_t saves = _store.SaveCount();

    // Clear differs from the other writes in that it leaves its change pending, so the saved data
    // still holds the old values until something saves.
    Storage::Clear();
    EXPECT_EQ(_store.SaveCount(), saves);
    EXPECT_TRUE(_store.HasPendingChanges());
    EXPECT_EQ(Storage::GetString("s", "def"), "def");
    EXPECT_EQ(Storage::GetInt("i", -1), -1);
    // Getting {7} proves that the key is gone; a key left with empty text would give an empty
    // list.
    EXPECT_EQ(Storage::GetArray("a", {7}), std::vector<int32_t>{7});
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
}

// Reads and writes alike report the missing store as a logic_error instead of using the null
// pointer.
TEST_F(StorageTest, ThrowsWithoutAStore) {
    Engine::EngineContext::Current().preferences = nullptr;
    EXPECT_THROW(Storage::GetInt("i", 0), std::logic_error);
    EXPECT_THROW(Storage::SetInt("i", 0), std::logic_error);
}

TEST_F(StorageTest, SqliteStoreReadsBackWhatStorageWrote) {
    // Declared before both stores, so the folder object outlives them.
    Testing::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        auto store = Engine::SqlitePreferenceStore::Open(path);
        Engine::EngineContext::Current().preferences = store.get();
        Storage::SetString(PreferenceKeys::OfficerHat, "beret");
        Storage::SetInt(PreferenceKeys::Coins, 1250);
        Storage::SetFloat("volume", 0.5f);
        Storage::SetArray(PreferenceKeys::PurchasedItems, {4, 0, -8});
        Storage::SetLicenseAgreementWasShown(true);
        Storage::SetSoundsEnabled(false);
        // Saved at once: another connection sees the values while this store is still open.
        EXPECT_EQ(Engine::SqlitePreferenceStore::Open(path)->GetInt(PreferenceKeys::Coins, 0), 1250);
        EXPECT_FALSE(store->HasPendingChanges());
        // The context must let go of the store before the closing brace destroys it. The block
        // ends the first store so that the reads below come from the file through a new one.
        Engine::EngineContext::Current().preferences = nullptr;
    }
    auto store = Engine::SqlitePreferenceStore::Open(path);
    Engine::EngineContext::Current().preferences = store.get();
    // The defaults passed here and below differ from the written values, so a lost value cannot
    // pass for a stored one.
    EXPECT_EQ(Storage::GetString(PreferenceKeys::OfficerHat, ""), "beret");
    EXPECT_EQ(Storage::GetInt(PreferenceKeys::Coins, 0), 1250);
    EXPECT_EQ(Storage::GetFloat("volume", 0.0f), 0.5f);
    EXPECT_EQ(Storage::GetArray(PreferenceKeys::PurchasedItems, {}), (std::vector<int32_t>{4, 0, -8}));
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
    EXPECT_FALSE(Storage::SoundsEnabled());
    // This flag was not written, so it still reads its default after the reopening.
    EXPECT_TRUE(Storage::VibroEnabled());
    // The store is a local and is destroyed before TearDown, so the context is cleared first.
    Engine::EngineContext::Current().preferences = nullptr;
}

}  // namespace
}  // namespace Checkpoint
