#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {
namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override { _previous = Preferences::HasStore() ? &Preferences::Store() : nullptr; }
    void TearDown() override { Preferences::SetStore(_previous); }

private:
    PreferenceStore* _previous = nullptr;
};

TEST_F(PreferencesTest, StoreWithoutOneSetThrowsNamingTheFix) {
    Preferences::SetStore(nullptr);
    EXPECT_FALSE(Preferences::HasStore());
    try {
        Preferences::Store();
        FAIL() << "Store() returned without a store set";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("SetStore"), std::string::npos) << error.what();
    }
}

TEST_F(PreferencesTest, StoreIsTheOneSetAndIsNotOwned) {
    MemoryPreferenceStore first;
    MemoryPreferenceStore second;
    Preferences::SetStore(&first);
    EXPECT_TRUE(Preferences::HasStore());
    EXPECT_EQ(&Preferences::Store(), &first);

    Preferences::SetStore(&second);
    EXPECT_EQ(&Preferences::Store(), &second);
    Preferences::Store().SetInt("k", 3);
    EXPECT_EQ(second.GetInt("k", 0), 3);
    EXPECT_FALSE(first.HasKey("k"));

    Preferences::SetStore(nullptr);
    EXPECT_FALSE(Preferences::HasStore());
    EXPECT_EQ(second.GetInt("k", 0), 3);
}

}  // namespace
}  // namespace Engine
