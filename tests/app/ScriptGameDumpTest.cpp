/*
 * Checks the "game" part of a script's dump line against the state of the game controller. A
 * script runner with the game's commands registered writes the line, and the tests parse it and
 * compare it as text. One test dumps with no controller at all; the other builds one, starts a day
 * and follows the dump until the controller's object is switched off.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptCommands.h"
#include "engine/core/Random.h"
#include "engine/script/ScriptRunner.h"
#include "gameplay/CheckpointWorld.h"

namespace Checkpoint::Testing {
namespace {

class ScriptGameDumpTest : public CheckpointWorld {
protected:
    ScriptGameDumpTest() { RegisterScriptCommands(_runner); }

    // ordered_json keeps the keys as written, so the text and key list comparisons also check
    // their order.
    nlohmann::ordered_json Dump() { return nlohmann::ordered_json::parse(_runner.DumpLine()); }

    // input comes from the base class, which is built before this member.
    Engine::ScriptRunner _runner{"test.txt", "", input, nullptr};
};

TEST_F(ScriptGameDumpTest, WithoutAGameControllerTheDayIsEmpty) {
    nlohmann::ordered_json dump = Dump();
    EXPECT_EQ(dump["game"].dump(),
              R"({"active":false,"ProhibitedItems":[],"MostWantedPassengerName":"","PassengersLefts":0,)"
              R"("currentPassenger":null,"IsCorrect":false,"stars":0})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items())
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"windows", "profile", "game", "storeWritable", "sounds", "timeScale",
                                        "log"}));
    EXPECT_EQ(dump["storeWritable"], true);
}

TEST_F(ScriptGameDumpTest, TheDumpFollowsTheDayAtTheDesk) {
    Build();
    EXPECT_EQ(Dump()["game"]["active"], false) << "the controller waits inactive for the game screen";
    Engine::Random::InitState(5);
    StartDay(3, 2, true);
    ASSERT_TRUE(AtXRay());
    game->SetIsCorrect(true);

    std::string prohibited;
    // Joins quoted names with commas between them, none before the first, to match the dumped
    // array's text.
    for (ItemType kind : game->ProhibitedItems())
        prohibited += (prohibited.empty() ? "\"" : ",\"") + Engine::EnumNameOf(kind) + "\"";
    EXPECT_EQ(Dump()["game"].dump(),
              R"({"active":true,"ProhibitedItems":[)" + prohibited + R"(],"MostWantedPassengerName":")" +
                  game->MostWantedPassengerName() + R"(","PassengersLefts":3,"currentPassenger":")" +
                  game->CurrentPassenger()->passengerName + R"(","IsCorrect":true,"stars":0})");

    game->Owner().SetActive(false);
    EXPECT_EQ(Dump()["game"]["active"], false);
}

}  // namespace
}  // namespace Checkpoint::Testing
