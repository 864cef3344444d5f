// The screens driven by an input script through the binary, by the paths the README lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

using Testing::ProcessResult;
using Testing::RunProcess;
using Testing::TempFolder;

// Parses each line as a JSON document of its own. Anything else in the output, even a blank line,
// makes the parser throw and so fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        // The last line may lack its newline. For two lines of "{}" with one newline between them,
        // the second ends at size 5, start becomes 6 and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

TEST(ScreensScriptTest, AScriptReachesTheTermsAndTheDaysWidgetsByTheirPaths) {
    // A fresh folder means a new preferences file, so the run begins at the terms screen and on
    // day 1.
    TempFolder folder;
    Testing::WriteTextFile(folder.Path(), "input.script",
                           "frames 2\n"
                           "active WindowsManager/License/LicenseToggle/Box/Check\n"
                           "click WindowsManager/License/TermsLink\n"
                           "active WindowsManager/License/TermsPopup\n"
                           "click WindowsManager/License/TermsPopup/Card/CloseButton\n"
                           "click WindowsManager/License/LicenseToggle\n"
                           "active WindowsManager/License/LicenseToggle/Box/Check\n"
                           "click WindowsManager/License/PlayButton\n"
                           "wait-window ProhibitedItems\n"
                           "text WindowsManager/Game/TopBar/DayLabel\n"
                           "active WindowsManager/Game/MainContainer\n"
                           "click WindowsManager/ProhibitedItems/Card/OkButton\n"
                           "active WindowsManager/Game/MainContainer\n"
                           "click WindowsManager/Game/TopBar/ListButton\n"
                           "wait-window ProhibitedItems\n"
                           "click WindowsManager/ProhibitedItems/Card/OkButton\n"
                           "dump\n");
    // The binary runs the script from top to bottom. The wait-window steps hold it until the
    // pop-up is open, so the click after them finds its button.
    ProcessResult run = RunProcess(
        CHECKPOINT_BINARY, {"--headless", "--prefs", folder.File("prefs.sqlite"), "--resources",
                            CHECKPOINT_SOURCE_DIR "/resources", "--script", folder.File("input.script")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> lines = JsonLines(run.out);
    // Only the queries print: five active, one text and one dump. The count is asserted because
    // the checks below index these lines in script order.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    EXPECT_EQ(lines[0]["active"], false) << "the terms start unaccepted";
    EXPECT_EQ(lines[1]["active"], true) << "the link shows the terms in the game";
    // Asks for the same check mark as the first line, now after the click on the toggle.
    EXPECT_EQ(lines[2]["active"], true) << "the toggle is clicked like any button";
    EXPECT_EQ(lines[3]["text"], "DAY 1");
    EXPECT_EQ(lines[4]["active"], false) << "the day waits for the prohibited items to be read";
    EXPECT_EQ(lines[5]["active"], true);
    const nlohmann::json& dump = lines[6];
    // The list closed a second time leaves no pop-up behind, only the game screen.
    EXPECT_EQ(dump["windows"], nlohmann::json::parse(R"(["Game"])"));
    EXPECT_EQ(dump["game"]["active"], true);
    EXPECT_EQ(dump["game"]["stars"], 0);
    EXPECT_EQ(dump["profile"]["CurrentLevel"], 1);
}

}  // namespace
