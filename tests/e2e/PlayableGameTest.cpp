// The game as a player meets it, through the real binary and a store on disk: days played by the bot,
// the store's detector bought by a script between runs, the game restarted in the middle, and what
// the analytics services were told along the way.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/JsonLines.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using nlohmann::json;
using Testing::JsonLines;

class PlayableGameTest : public testing::Test {
protected:
    Testing::ProcessResult Run(std::vector<std::string> more) {
        std::vector<std::string> args = {
            "--headless",  "--prefs", _prefs, "--resources", CHECKPOINT_SOURCE_DIR "/resources",
            "--analytics", _analytics};
        args.insert(args.end(), more.begin(), more.end());
        Testing::ProcessResult run = Testing::RunProcess(CHECKPOINT_BINARY, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run;
    }
    std::vector<json> Script(const std::string& text) {
        std::string path = _folder.File("script.txt");
        std::ofstream(path) << text;
        return JsonLines(Run({"--script", path}).out);
    }

    Testing::TempFolder _folder;
    std::string _prefs = _folder.File("prefs.sqlite");
    std::string _analytics = _folder.File("analytics.jsonl");
};

TEST_F(PlayableGameTest, DaysBoughtLooksAndARestartKeepEverythingAndTheServicesHearOfEachDay) {
    std::vector<json> firstDays = JsonLines(Run({"--autoplay", "1", "--days", "3"}).out);
    ASSERT_EQ(firstDays.size(), 3u);
    ASSERT_EQ(firstDays.back()["coins"], 230) << "three days of three stars and one wanted person caught";

    // Between runs: the detector bought in the lobby's store, and the focus coming and going.
    std::vector<json> shop = Script(R"(wait-window Lobby
click WindowsManager/Lobby/MainLobby/StoreButtons/DetectorButton
frames 30
click WindowsManager/Lobby/DetectorPopup/List/Detector2
frames 2
active LobbyController/Stage/Detector/Detector2
active GameController/Detector/Detector2
dump
focus gained
clock +100
focus gained
clock +1201
focus gained
)");
    ASSERT_EQ(shop.size(), 3u);
    EXPECT_EQ(shop[0]["path"], "LobbyController/Stage/Detector/Detector2") << "the lobby shows it at once";
    EXPECT_EQ(shop[1]["path"], "GameController/Detector/Detector2") << "and so does the checkpoint";
    EXPECT_EQ(shop[2]["profile"]["Detector"], "Detector2");
    EXPECT_EQ(shop[2]["profile"]["Coins"], 230 - 150);

    // A restart in the middle: the fourth day follows, with the coins and the detector kept.
    std::vector<json> fourth = JsonLines(Run({"--autoplay", "1", "--days", "1"}).out);
    ASSERT_EQ(fourth.size(), 1u);
    EXPECT_EQ(fourth[0]["day"], 4);
    EXPECT_EQ(fourth[0]["coins"], 80 + fourth[0]["reward"].get<int>() + 50);
    std::vector<json> after = Script("frames 2\nactive GameController/Detector/Detector2\ndump\n");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1]["profile"]["Detector"], "Detector2");
    EXPECT_EQ(after[1]["profile"]["CurrentLevel"], 5);
    EXPECT_EQ(after[1]["profile"]["AllPurchasedItem"].size(), 6u);

    std::ifstream file(_analytics);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<json> progress;
    int visits = 0;
    for (const json& line : JsonLines(text.str())) {
        if (line.value("event", "") == "progress") {
            EXPECT_EQ(line["service"], "app-analytics") << "progress goes to the app-analytics service only";
            progress.push_back(line["params"]);
        }
        if (line.value("event", "") == "fs_visit") {
            EXPECT_EQ(line["service"], "install-attribution");
            ++visits;
        }
    }
    std::vector<json> expected;
    for (int day = 1; day <= 4; ++day)
        for (const std::string& name : std::vector<std::string>{
                 "progress_load_level", "progress_load_level_" + std::to_string(day), "progress_level_passed",
                 "progress_level_passed_" + std::to_string(day)})
            expected.push_back(json{{name, 1}});
    EXPECT_EQ(progress, expected);
    // Each launch is a focus gain: the first run's visit; the script's, 1201 seconds on its moved
    // clock; and the restart's, whose real clock is behind that stored time (no recent visit, then).
    EXPECT_EQ(visits, 3);
}

}  // namespace
}  // namespace Checkpoint
