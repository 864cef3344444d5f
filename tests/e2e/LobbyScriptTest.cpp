// The lobby driven by an input script through the real binary: every widget a player uses is
// reached by its path with click, text and active.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace Checkpoint::Lobby {
namespace {

// Feeds a fixed list of commands to the headless game and compares its printed answers by
// position. The test seeds a preference file with 200 coins, runs the binary on it, and parses
// each output line as JSON. Each text, active and dump command yields one line while frames and
// click yield none, so adding or removing a query here shifts the indices checked below.
constexpr const char* kScript = R"(frames 2
text WindowsManager/Lobby/TopBar/DayLabel
text WindowsManager/Lobby/TopBar/CoinsPlate/Coins
text WindowsManager/Lobby/MainLobby/PlayButton/Passengers
text WindowsManager/Lobby/MainLobby/PlayButton/Reward
active WindowsManager/Lobby/MainLobby/StoreButtons/DetectorButton/Badge
click WindowsManager/Lobby/MainLobby/StoreButtons/DetectorButton
active WindowsManager/Lobby/DetectorPopup
text WindowsManager/Lobby/DetectorPopup/List/Detector2/PricePlate/Price
click WindowsManager/Lobby/DetectorPopup/List/Detector2
active WindowsManager/Lobby/DetectorPopup/List/Detector2/PricePlate
active WindowsManager/Lobby/DetectorPopup/List/Detector2/Chosen
click WindowsManager/Lobby/DetectorPopup/DoneButton
click WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton
click WindowsManager/Lobby/OfficerPopup/Tabs/GlassesToggle
active WindowsManager/Lobby/OfficerPopup/Tabs/GlassesToggle/On
click WindowsManager/Lobby/OfficerPopup/Scroll/Viewport/Content/OfficerAccessories1
active WindowsManager/Lobby/OfficerPopup/Tabs/HatToggle/Badge
click WindowsManager/Lobby/OfficerPopup/DoneButton
text WindowsManager/Lobby/TopBar/CoinsPlate/Coins
dump
)";

TEST(LobbyScriptTest, AScriptReachesTheLobbysWidgetsByTheirPaths) {
    Testing::TempFolder folder;
    const std::string prefs = folder.File("prefs.sqlite");
    {
        // The block closes the store before the game process opens the same file.
        auto store = Engine::SqlitePreferenceStore::Open(prefs);
        store->SetInt("license_agreement_shown", 1);
        store->SetInt("coins", 200);
        ASSERT_TRUE(store->Save());
    }
    std::string script = folder.File("lobby.txt");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game reads it.
    std::ofstream(script) << kScript;
    Testing::ProcessResult run =
        Testing::RunProcess(CHECKPOINT_BINARY, {"--headless", "--prefs", prefs, "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::vector<nlohmann::json> lines;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 13u) << run.out;
    // A line answers either a text or an active command, so the value is taken from whichever key
    // it has.
    auto value = [&](size_t i) { return lines[i].contains("text") ? lines[i]["text"] : lines[i]["active"]; };
    EXPECT_EQ(value(0), "DAY 1");
    EXPECT_EQ(value(1), "200");
    EXPECT_EQ(value(2), "5–8 passengers");
    EXPECT_EQ(value(3), "20–60 coins");
    EXPECT_EQ(value(4), true) << "200 coins buy the second detector";
    EXPECT_EQ(value(5), true) << "the detector pop-up is open";
    EXPECT_EQ(value(6), "150");
    EXPECT_EQ(value(7), false) << "bought: no price";
    EXPECT_EQ(value(8), true) << "and chosen";
    EXPECT_EQ(value(9), true) << "the glasses tab is on";
    // The detector takes 150 of the 200 coins and the glasses use up the remaining 50, so the hat
    // tab loses its badge.
    EXPECT_EQ(value(10), false) << "no coins left: no hat is affordable any more";
    EXPECT_EQ(value(11), "0");
    // The dump confirms that the purchases reached the profile and not just the widgets.
    const nlohmann::json& profile = lines[12]["profile"];
    EXPECT_EQ(profile["Detector"], "Detector2");
    EXPECT_EQ(profile["OfficerAccessories"], "OfficerAccessories1");
    EXPECT_EQ(profile["Coins"], 0);
    // The store cards are part of the lobby, so after both are closed it is the one window listed.
    EXPECT_EQ(lines[12]["windows"], nlohmann::json::parse(R"(["Lobby"])"));
}

}  // namespace
}  // namespace Checkpoint::Lobby
