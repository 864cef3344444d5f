/*
 * Checks how Preferences reaches the current store through the pointer in EngineContext. The tests
 * set that pointer directly, then look at HasStore() and Store(). The context is shared state that
 * outlives a single test, so each test sets the pointer it needs before its first check.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {
namespace {

using PreferencesTest = testing::Test;

TEST_F(PreferencesTest, StoreWithoutOneSetThrowsNamingWhatIsMissing) {
    EngineContext::Current().preferences = nullptr;
    EXPECT_FALSE(Preferences::HasStore());
    try {
        Preferences::Store();
        FAIL() << "Store() returned without a store set";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("preference store"), std::string::npos) << error.what();
    }
}

TEST_F(PreferencesTest, StoreIsTheOneSetAndIsNotOwned) {
    MemoryPreferenceStore first;
    MemoryPreferenceStore second;
    EngineContext::Current().preferences = &first;
    EXPECT_TRUE(Preferences::HasStore());
    EXPECT_EQ(&Preferences::Store(), &first);

    EngineContext::Current().preferences = &second;
    EXPECT_EQ(&Preferences::Store(), &second);
    // Written through Preferences and read from `second` itself, which proves that the call
    // reaches that very object.
    Preferences::Store().SetInt("k", 3);
    EXPECT_EQ(second.GetInt("k", 0), 3);
    EXPECT_FALSE(first.HasKey("k"));

    EngineContext::Current().preferences = nullptr;
    EXPECT_FALSE(Preferences::HasStore());
    EXPECT_EQ(second.GetInt("k", 0), 3);
}

TEST_F(PreferencesTest, ADestroyedStoreIsNeverHandedOut) {
    {
        MemoryPreferenceStore store;
        EngineContext::Current().preferences = &store;
        EXPECT_TRUE(Preferences::HasStore());
    }
    // The test does not reset the pointer itself, so the end of the store's scope alone has to
    // make it unavailable.
    EXPECT_FALSE(Preferences::HasStore());
    EXPECT_THROW(Preferences::Store(), std::logic_error);
}

}  // namespace
}  // namespace Engine
