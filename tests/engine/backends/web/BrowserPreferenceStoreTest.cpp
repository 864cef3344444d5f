/*
 * Runs the preference store against a fake browser storage that lives in the test fixture and
 * outlasts the stores opened on it. Opening a second store on the same storage stands for a page
 * reload, and shows what was really written rather than what the first store holds in memory.
 * Tests put text or errors into the storage, drive the store, then compare the storage, the write
 * count and the captured log lines. The last test adds the watch that reports unsaved progress and
 * retries the save.
 */
#include "engine/backends/web/BrowserPreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "engine/backends/web/UnsavedProgressWatch.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

/// The browser's storage as a map the test can look into and break.
struct FakeStorage {
    std::map<std::string, std::string> items;
    // A non-empty text makes reads fail with it. It is separate from writeError so that a test can
    // break saving and still reload what was stored earlier.
    std::string readError;
    std::string writeError;
    // Counts successful writes; a refused one is not included.
    int writes = 0;
};

// Holds a reference to the shared storage and no state of its own, so slots created one after
// another see the same items. The storage must outlive the slot.
class FakeSlot final : public StorageSlot {
public:
    explicit FakeSlot(FakeStorage& storage) : _storage(storage) {}
    std::optional<std::string> Read(std::string& error) override {
        error = _storage.readError;
        auto it = _storage.items.find("prefs");
        // Nothing is returned both when the item is absent and when reading fails; the error text
        // tells the two apart. It is assigned on each call, so an old message can't linger.
        return error.empty() && it != _storage.items.end() ? std::optional(it->second) : std::nullopt;
    }
    bool Write(std::string_view text, std::string& error) override {
        error = _storage.writeError;
        // Leaves before the items or the counter are touched, so a failed write keeps the previous
        // state intact.
        if (!error.empty())
            return false;
        ++_storage.writes;
        _storage.items["prefs"] = std::string(text);
        return true;
    }
    // Adds a copy under a longer name and leaves "prefs" in place; a suffix of "unreadable-1"
    // would give "prefs.unreadable-1". The name is returned so that the log can mention it.
    // writeError has no effect here.
    std::string SetAside(std::string_view text, std::string_view suffix) override {
        std::string name = "prefs." + std::string(suffix);
        _storage.items[name] = std::string(text);
        return name;
    }
    std::string Name() const override { return "prefs"; }

private:
    FakeStorage& _storage;
};

class BrowserPreferenceStoreTest : public testing::Test {
protected:
    std::unique_ptr<BrowserPreferenceStore> Open() {
        return std::make_unique<BrowserPreferenceStore>(std::make_unique<FakeSlot>(storage));
    }
    std::vector<LogLine> Lines() { return log.Take(); }

    FakeStorage storage;
    LogCapture log;
};

TEST_F(BrowserPreferenceStoreTest, EveryTypeSurvivesAReloadNaNAndExtremesIncluded) {
    {
        auto store = Open();
        store->SetInt("Coins", 1250);
        store->SetInt("Lowest", std::numeric_limits<int32_t>::min());
        store->SetFloat("Volume", 0.25f);
        store->SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("Far", -std::numeric_limits<float>::infinity());
        store->SetString("Name", "Ёлка \"quoted\"\n");
        store->SetString("Empty", "");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins", 0), 1250);
    EXPECT_EQ(store->GetInt("Lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetFloat("Volume", 0), 0.25f);
    // NaN is unequal to itself, so EXPECT_EQ could not check this value.
    EXPECT_TRUE(std::isnan(store->GetFloat("Broken", 0)));
    EXPECT_EQ(store->GetFloat("Far", 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("Name", ""), "Ёлка \"quoted\"\n");
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(Lines().empty());
}

// An unchanged store reports a successful save without writing. A pending change is written by the
// destructor, which takes the count from 0 to 1.
TEST_F(BrowserPreferenceStoreTest, SavesOnlyWhenSomethingChangedAndOnDestructionWhenPending) {
    auto store = Open();
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(storage.writes, 0);
    store->SetInt("CurrentLevel", 2);
    store.reset();
    EXPECT_EQ(storage.writes, 1);
    EXPECT_EQ(Open()->GetInt("CurrentLevel", 0), 2);
}

TEST_F(BrowserPreferenceStoreTest, DeleteAllAndDeleteKeyReachStorage) {
    {
        auto store = Open();
        store->SetInt("A", 1);
        store->SetInt("B", 2);
        store->Save();
        store->DeleteKey("A");
        store->Save();
    }
    EXPECT_FALSE(Open()->HasKey("A"));
    EXPECT_EQ(Open()->GetInt("B", 0), 2);
    {
        auto store = Open();
        store->DeleteAll();
        store->Save();
    }
    EXPECT_FALSE(Open()->HasKey("B"));
}

TEST_F(BrowserPreferenceStoreTest, ABadValueIsSkippedWithAWarningAndTheOthersKept) {
    struct Case {
        const char* entry;
        const char* problem;
    };
    // 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit integer holds. A tag
    // that doesn't fit its value is an unknown type, while a bare number or an object with two
    // tags is not a typed value at all.
    const Case cases[] = {
        {R"({"i": 4294967296})", "32-bit"}, {R"({"i": 1.5})", "unknown type"},
        {R"({"i": "3"})", "unknown type"},  {R"({"x": 3})", "unknown type"},
        {R"({"f": -1})", "unknown type"},   {R"({"s": 3})", "unknown type"},
        {R"(7)", "not a typed value"},      {R"({"i": 1, "s": "a"})", "not a typed value"},
    };
    for (const Case& c : cases) {
        // The entry is placed after a good one and the two braces close "values" and the whole
        // object, so 7 gives {"format": 1, "values": {"Coins": {"i": 40}, "Bad": 7}}. The rest of
        // the text stays valid, which makes the entry the sole problem.
        storage.items["prefs"] =
            std::string(R"({"format": 1, "values": {"Coins": {"i": 40}, "Bad": )") + c.entry + "}}";
        auto store = Open();
        EXPECT_EQ(store->GetInt("Coins", 0), 40) << c.entry;
        EXPECT_FALSE(store->HasKey("Bad")) << c.entry;
        std::vector<LogLine> lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << c.entry;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("\"Bad\""), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.problem), std::string::npos) << lines[0].text;
        EXPECT_TRUE(store->IsWritable());
    }
}

TEST_F(BrowserPreferenceStoreTest, AStateThatIsNotOursIsSetAsideNotOverwritten) {
    const char* foreign[] = {"not json {", "[1, 2]", R"({"format": 2, "values": {}})", R"({"values": {}})",
                             R"({"format": 1, "values": []})"};
    for (const char* text : foreign) {
        // Removes the copy set aside for the previous text, which would otherwise break the count
        // of two items below.
        storage.items.clear();
        storage.items["prefs"] = text;
        auto store = Open();
        EXPECT_FALSE(store->HasKey("Coins"));
        std::vector<LogLine> lines = Lines();
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        ASSERT_EQ(storage.items.size(), 2u) << text;
        // The map is sorted and "prefs" comes before the longer names that start with it, so the
        // second item is the copy. The iterator stays valid through the later save, because
        // inserting into or assigning in a std::map doesn't invalidate it.
        auto aside = std::next(storage.items.begin());
        EXPECT_EQ(aside->first.rfind("prefs.unreadable-", 0), 0u) << aside->first;
        EXPECT_EQ(aside->second, text);
        EXPECT_NE(lines[0].text.find(aside->first), std::string::npos) << lines[0].text;
        // The next save starts a fresh state; the one set aside stays.
        store->SetInt("Coins", 5);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(Open()->GetInt("Coins", 0), 5);
        EXPECT_EQ(aside->second, text);
    }
}

TEST_F(BrowserPreferenceStoreTest, AnOversizedStateIsSetAside) {
    // One byte over the limit. Blanks alone are not valid JSON either, so the words "larger than"
    // show that the size was the reason for refusal.
    storage.items["prefs"] = std::string(BrowserPreferenceStore::kMaxBytes + 1, ' ');
    auto store = Open();
    std::vector<LogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("larger than"), std::string::npos) << lines[0].text;
    EXPECT_EQ(storage.items.size(), 2u);
}

TEST_F(BrowserPreferenceStoreTest, AFailedSaveKeepsTheChangesPendingWithOneErrorLineUntilItWorks) {
    auto store = Open();
    storage.writeError = "QuotaExceededError: full";
    store->SetInt("Coins", 10);
    EXPECT_FALSE(store->Save());
    store->SetInt("Coins", 20);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->IsWritable());
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("Coins", 0), 20);
    std::vector<LogLine> lines = Lines();
    // Two saves failed with the same error, but it is logged once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("QuotaExceededError"), std::string::npos);

    storage.writeError.clear();
    // No new change is needed: the value 20 was still pending, so this save writes it.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->IsWritable());
    EXPECT_EQ(Open()->GetInt("Coins", 0), 20);
}

TEST_F(BrowserPreferenceStoreTest, StorageThatCannotBeReadIsPlayedFromMemory) {
    // Set before opening, because the store reads its storage while it is being constructed.
    storage.readError = "SecurityError: storage is switched off";
    auto store = Open();
    EXPECT_FALSE(store->IsWritable());
    store->SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins", 0), 3);
    std::vector<LogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("SecurityError"), std::string::npos);
}

TEST_F(BrowserPreferenceStoreTest, TextThatIsNotUtf8IsSavedWithReplacementsInsteadOfFailing) {
    auto store = Open();
    store->SetString("Name", "bad \xff byte");
    EXPECT_TRUE(store->Save());
    // The byte 0xFF can't occur in UTF-8. It comes back as the three bytes of U+FFFD, the
    // replacement character, and the text around it is unchanged.
    EXPECT_EQ(Open()->GetString("Name", ""), "bad \xef\xbf\xbd byte");
}

TEST_F(BrowserPreferenceStoreTest, AnIntegerOutsideItsKeysRangeIsSkippedWithAWarningSoTheDefaultApplies) {
    storage.items["prefs"] =
        R"({"format": 1, "values": {"Day": {"i": -3}, "Coins": {"i": -500}, "Lives": {"i": 0}, "Other": {"i": -1}}})";
    auto store = std::make_unique<BrowserPreferenceStore>(
        std::make_unique<FakeSlot>(storage), std::vector<BrowserPreferenceStore::IntegerRange>{
                                                 {"Day", 1, 1000}, {"Coins", 0, 1 << 30}, {"Lives", 0, 3}});
    EXPECT_EQ(store->GetInt("Day", 1), 1);
    EXPECT_EQ(store->GetInt("Coins", 0), 0);
    EXPECT_EQ(store->GetInt("Lives", 3), 0) << "the ends of a range are in it";
    EXPECT_EQ(store->GetInt("Other", 0), -1) << "keys without a range keep any integer";
    std::vector<LogLine> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const LogLine& line : lines)
        EXPECT_EQ(line.level, LogLevel::Warning);
    // The warnings come in the order of the key names, Coins before Day, although the stored text
    // lists Day first.
    EXPECT_NE(lines[0].text.find("\"Coins\" in prefs: -500 is outside 0 to"), std::string::npos)
        << lines[0].text;
    EXPECT_NE(lines[1].text.find("\"Day\" in prefs: -3 is outside 1 to 1000"), std::string::npos)
        << lines[1].text;
}

TEST_F(BrowserPreferenceStoreTest, TheSavesOfABatchAreOneWriteThatLandsWholeOrNotAtAll) {
    auto store = Open();
    store->SetInt("Coins", 60);
    ASSERT_TRUE(store->Save());

    store->BeginBatch();
    store->SetInt("Coins", 10);
    // Inside a batch a save succeeds without reaching the slot; EndBatch then makes one write with
    // both changes, raising the count from 1 to 2.
    EXPECT_TRUE(store->Save());
    store->SetString("Looks", "Hat1 Hat2");
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(storage.writes, 1) << "nothing written inside the batch";
    EXPECT_TRUE(store->EndBatch());
    EXPECT_EQ(storage.writes, 2);
    EXPECT_EQ(Open()->GetString("Looks", ""), "Hat1 Hat2");

    // A purchase whose one write fails leaves the storage as it was: the coins are not spent there.
    store->BeginBatch();
    store->SetInt("Coins", 0);
    store->Save();
    store->SetString("Looks", "Hat1 Hat2 Hat3");
    store->Save();
    // Set after the saves inside the batch, so the failure hits the single write in EndBatch.
    storage.writeError = "QuotaExceededError";
    EXPECT_FALSE(store->EndBatch());
    EXPECT_FALSE(store->IsWritable());
    auto reloaded = Open();
    // The failing store has 0 coins in memory, but the storage still holds the 10 from the first
    // batch, together with the looks that belong to them.
    EXPECT_EQ(reloaded->GetInt("Coins", -1), 10);
    EXPECT_EQ(reloaded->GetString("Looks", ""), "Hat1 Hat2");
}

TEST_F(BrowserPreferenceStoreTest, AStoreThatCannotWriteIsToldOnceAndRetriedUntilItKeepsTheProgress) {
    auto store = Open();
    int lost = 0;
    int kept = 0;
    UnsavedProgressWatch watch(
        *store, [&] { ++lost; }, [&] { ++kept; });
    watch.Check(0);
    EXPECT_EQ(lost + kept, 0) << "a working store says nothing";

    storage.writeError = "QuotaExceededError: the quota has been exceeded";
    store->SetInt("Coins", 60);
    EXPECT_FALSE(store->Save());
    watch.Check(1);
    watch.Check(2);
    EXPECT_EQ(lost, 1) << "told once, not at every frame";

    storage.writeError.clear();
    // The interval runs from the check at 1 that noticed the failure, not from the one at 2. If it
    // were 10 seconds, this check would come at 7 and the next at 11, just when the retry is due.
    // The order holds for an interval above 2 seconds.
    watch.Check(2 + UnsavedProgressWatch::kRetrySeconds / 2);
    EXPECT_EQ(storage.writes, 0) << "retried only every few seconds";
    watch.Check(1 + UnsavedProgressWatch::kRetrySeconds);
    EXPECT_EQ(storage.writes, 1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(Open()->GetInt("Coins", 0), 60) << "the pending coins reached the storage";
    // Once the progress is kept, a much later check reports nothing more.
    watch.Check(100);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace Engine
