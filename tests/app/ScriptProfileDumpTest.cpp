/*
 * Checks the "profile" part of a script's dump line against the player's stored data. One test
 * leaves the profile fresh and the other changes it through UserData; both then ask the script
 * runner for a new dump line and read the profile from it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptCommands.h"
#include "data/UserData.h"
#include "engine/input/InputQueue.h"
#include "engine/script/ScriptRunner.h"
#include "support/ScopedPreferences.h"

namespace Checkpoint {
namespace {

using enum ObjectsType;

class ScriptProfileDumpTest : public testing::Test {
protected:
    ScriptProfileDumpTest() { RegisterScriptCommands(_runner); }

    // Takes a new dump on each call; the ordered type keeps keys as written for the text
    // comparison.
    nlohmann::ordered_json Profile() { return nlohmann::ordered_json::parse(_runner.DumpLine())["profile"]; }

    Testing::ScopedPreferences _prefs;
    Engine::InputQueue _input;
    // Built with _input, so it must stay declared after it.
    Engine::ScriptRunner _runner{"test.txt", "", _input, nullptr};
};

TEST_F(ScriptProfileDumpTest, AFreshProfileDumpsEveryValueByName) {
    EXPECT_EQ(
        Profile().dump(),
        R"({"CurrentLevel":1,"Coins":0,"OfficerUniform":"OfficerUniform1","OfficerHat":"OfficeHat1",)"
        R"("OfficerAccessories":"OfficerAccessories0","Desktop":"Desktop1","Detector":"Detector1",)"
        R"("AllPurchasedItem":["Detector1","Desktop1","OfficeHat1","OfficerAccessories0","OfficerUniform1"]})");
}

TEST_F(ScriptProfileDumpTest, TheDumpFollowsTheProfileInStoredOrder) {
    UserData& user = UserData::Instance();
    user.SetCurrentLevel(4);
    user.SetCoins(75);
    // The hat is bought before the desktop, so OfficeHat3 comes before Desktop2 after the five
    // starting items.
    user.PurchaseItem(OfficeHat3);
    user.SetOfficerHat(OfficeHat3);
    user.PurchaseItem(Desktop2);
    user.SetDesktop(Desktop2);

    nlohmann::ordered_json profile = Profile();
    EXPECT_EQ(profile["CurrentLevel"], 4);
    EXPECT_EQ(profile["Coins"], 75);
    EXPECT_EQ(profile["OfficerHat"], "OfficeHat3");
    EXPECT_EQ(profile["Desktop"], "Desktop2");
    EXPECT_EQ(
        profile["AllPurchasedItem"].dump(),
        R"(["Detector1","Desktop1","OfficeHat1","OfficerAccessories0","OfficerUniform1","OfficeHat3","Desktop2"])");
}

}  // namespace
}  // namespace Checkpoint
