// Behaviour every preference store shares, run against each implementation.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Keeps nothing between calls, so two stores from the same maker share no values.
struct MemoryStoreMaker {
    std::unique_ptr<PreferenceStore> Make() { return std::make_unique<MemoryPreferenceStore>(); }
};

// Owns the folder its database lives in. The file can be used only while the maker exists, and
// every store it makes opens the same prefs.db.
struct SqliteStoreMaker {
    Testing::TempFolder folder;
    std::unique_ptr<PreferenceStore> Make() { return SqlitePreferenceStore::Open(folder.File("prefs.db")); }
};

template <class Maker>
class PreferenceStoreTest : public testing::Test {
protected:
    // Must stay declared before `_store`. Members are built in order and destroyed in reverse, so
    // Make() runs on a finished maker, and the SQLite store is closed before its folder goes away.
    Maker _maker;
    std::unique_ptr<PreferenceStore> _store = _maker.Make();
};

using StoreMakers = testing::Types<MemoryStoreMaker, SqliteStoreMaker>;

// Gives the typed suites readable names in test output in place of the indexes 0 and 1.
class StoreMakerNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Whatever is not the memory maker is called "Sqlite", so a third entry in StoreMakers
        // needs a branch of its own here.
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};

TYPED_TEST_SUITE(PreferenceStoreTest, StoreMakers, StoreMakerNames);

TYPED_TEST(PreferenceStoreTest, AbsentKeysReadTheDefault) {
    // `this->` is required: in a typed test the fixture is a dependent base class, so a bare
    // `_store` would not be found.
    PreferenceStore& store = *this->_store;
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    // Being asked for a default must not write it into the store, which would show up here as a
    // pending change.
    EXPECT_FALSE(store.HasPendingChanges());
}

TYPED_TEST(PreferenceStoreTest, ReadsBackWhatWasSet) {
    PreferenceStore& store = *this->_store;
    // The explicit length keeps all three characters. Built from the bare literal, the string
    // would end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    store.SetString("empty", "");
    store.SetString("text", "Grüße, 世界");
    store.SetString("nul", withNul);
    store.SetInt("zero", 0);
    store.SetInt("min", std::numeric_limits<int32_t>::min());
    store.SetInt("max", std::numeric_limits<int32_t>::max());
    store.SetFloat("float", -0.125f);

    EXPECT_TRUE(store.HasKey("empty"));
    // The fallback differs from the stored value, so an empty string treated as absent would
    // return "fallback" and fail. The zero below is read with 9 for the same reason.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("text", ""), "Grüße, 世界");
    EXPECT_EQ(store.GetString("nul", ""), withNul);
    EXPECT_TRUE(store.HasKey("zero"));
    EXPECT_EQ(store.GetInt("zero", 9), 0);
    EXPECT_EQ(store.GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetFloat("float", 0.0f), -0.125f);
}

TYPED_TEST(PreferenceStoreTest, ReadingAnotherTypeThanStoredReturnsTheDefault) {
    // One stored value and what each of the three getters must then return. Only the getter of the
    // stored type sees the value; the other two give their defaults.
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> set;
        std::string expectedString;
        int32_t expectedInt;
        float expectedFloat;
    };
    // Defaults used below: "def", -1, -1.5f. The stored values would all convert, yet must not.
    const Case cases[] = {
        {"string", [](PreferenceStore& s) { s.SetString("k", "12"); }, "12", -1, -1.5f},
        {"int", [](PreferenceStore& s) { s.SetInt("k", 12); }, "def", 12, -1.5f},
        {"float", [](PreferenceStore& s) { s.SetFloat("k", 12.0f); }, "def", -1, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceStore& store = *this->_store;
        // The cases share one store and one key, so from the second case on this call also
        // replaces a value of another type.
        c.set(store);
        EXPECT_TRUE(store.HasKey("k"));
        EXPECT_EQ(store.GetString("k", "def"), c.expectedString);
        EXPECT_EQ(store.GetInt("k", -1), c.expectedInt);
        EXPECT_EQ(store.GetFloat("k", -1.5f), c.expectedFloat);
    }
}

TYPED_TEST(PreferenceStoreTest, SettingAgainReplacesValueAndType) {
    PreferenceStore& store = *this->_store;
    store.SetInt("k", 3);
    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k", 0), 4);
    store.SetString("k", "x");
    // The 4 must be gone, not hidden behind the string: an integer read now gives its default, 0.
    EXPECT_EQ(store.GetInt("k", 0), 0);
    EXPECT_EQ(store.GetString("k", ""), "x");
}

TYPED_TEST(PreferenceStoreTest, KeysMatchExactly) {
    PreferenceStore& store = *this->_store;
    store.SetInt("coins", 1);
    store.SetInt("Coins", 2);
    // Differs from the first key by a trailing space alone, so a store that trims keys would
    // overwrite the 1 with 3. One that ignores case would fail on "Coins".
    store.SetInt("coins ", 3);
    EXPECT_EQ(store.GetInt("coins", 0), 1);
    EXPECT_EQ(store.GetInt("Coins", 0), 2);
    EXPECT_EQ(store.GetInt("coins ", 0), 3);
    EXPECT_FALSE(store.HasKey("coin"));
}

TYPED_TEST(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKey) {
    PreferenceStore& store = *this->_store;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.DeleteKey("a");
    // Deleting a key that was never set is allowed and must leave "b" alone.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("b", ""), "two");
}

TYPED_TEST(PreferenceStoreTest, DeleteAllRemovesEveryKeyAndLaterWritesStillWork) {
    PreferenceStore& store = *this->_store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    // Saving here makes "a" and "b" saved values while "c" is only pending, so DeleteAll has to
    // clear both kinds.
    ASSERT_TRUE(store.Save());
    store.SetString("c", "three");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("d", 4);
    EXPECT_EQ(store.GetInt("d", 0), 4);
}

TYPED_TEST(PreferenceStoreTest, ChangesArePendingUntilSaved) {
    PreferenceStore& store = *this->_store;
    struct Step {
        const char* name;
        std::function<void(PreferenceStore&)> change;
        bool pendingAfter;
    };
    // The order matters, as each step starts from the state the one before it left. "a" is already
    // gone when it is deleted the second time, so nothing becomes pending. DeleteAll counts as a
    // change even though the store is empty by then.
    const Step steps[] = {
        {"set", [](PreferenceStore& s) { s.SetInt("a", 1); }, true},
        {"save", [](PreferenceStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"delete present key", [](PreferenceStore& s) { s.DeleteKey("a"); }, true},
        {"save after delete", [](PreferenceStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"delete absent key", [](PreferenceStore& s) { s.DeleteKey("a"); }, false},
        {"delete all", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        {"save after delete all", [](PreferenceStore& s) { EXPECT_TRUE(s.Save()); }, false},
        {"save with nothing pending", [](PreferenceStore& s) { EXPECT_TRUE(s.Save()); }, false},
    };
    for (const Step& step : steps) {
        step.change(store);
        EXPECT_EQ(store.HasPendingChanges(), step.pendingAfter) << "after " << step.name;
    }
}

TYPED_TEST(PreferenceStoreTest, FloatsKeepEveryBit) {
    PreferenceStore& store = *this->_store;
    const float values[] = {-0.0f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float value : values) {
        store.SetFloat("f", value);
        // Compares bit patterns because float equality would not do: NaN is unequal to itself, and
        // -0.0f equals 0.0f. The default, 1.0f, is none of the tested values, so a failed read
        // cannot pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("f", 1.0f)), std::bit_cast<uint32_t>(value))
            << value;
    }
}

}  // namespace
}  // namespace Engine
