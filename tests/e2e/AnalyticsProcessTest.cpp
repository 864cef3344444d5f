// The real binary's analytics file: where --analytics puts it, and what a scripted run leaves in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "statistics/JournalLines.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

TEST(AnalyticsProcessTest, TheFileGoesBesideTheStoreOrWhereAskedOrNowhere) {
    struct Case {
        const char* name;
        Strings analyticsArgs;
        std::string expectedFile;  // relative to the run's folder; empty: none anywhere
    };
    const Case cases[] = {
        {"default", {}, "store/analytics.jsonl"},
        {"a path", {"--analytics", "elsewhere.jsonl"}, "elsewhere.jsonl"},
        {"off", {"--analytics", "off"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::create_directory(folder.Path() / "store");
        const std::string prefs = folder.File("store/prefs.sqlite");
        // Frames move the clock too: +1199 stays within 1200 seconds of the first visit whatever the
        // fraction of a second the run started at, and two more seconds leave it.
        WriteTextFile(folder.Path(), "input.script",
                      "frames 2\nfocus gained\nframes 1\nclock +1199\nfocus gained\nframes 1\n"
                      "clock +2\nfocus gained\nframes 1\n");
        Strings args{"--headless",
                     "--prefs",
                     prefs,
                     "--resources",
                     CHECKPOINT_SOURCE_DIR "/resources",
                     "--script",
                     folder.File("input.script")};
        for (const std::string& arg : c.analyticsArgs)
            args.push_back(arg == "elsewhere.jsonl" ? folder.File(arg) : arg);

        ProcessResult run = RunProcess(CHECKPOINT_BINARY, args);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;
        if (c.expectedFile.empty()) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
                EXPECT_NE(entry.path().extension(), ".jsonl") << entry.path();
        } else {
            Strings lines = JournalLines(folder.Path() / c.expectedFile);
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_NE(lines[0].find(R"("start")"), std::string::npos) << lines[0];
            EXPECT_EQ(lines[1], kVisitLine);
            EXPECT_EQ(lines[2], kVisitLine) << "more than 1200 seconds after the first visit";
        }
        // The visit time is kept for the next run, off or not: it was saved at quit.
        EXPECT_TRUE(Engine::SqlitePreferenceStore::Open(prefs)->HasKey("fs_visit"));
    }
}

TEST(AnalyticsProcessTest, TheLaunchIsAVisitHeadlessAndInAnOffscreenWindow) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "off-screen window");
        TempFolder folder;
        WriteTextFile(folder.Path(), "input.script", "frames 3\n");
        Strings args{"--prefs",     folder.File("prefs.sqlite"),
                     "--resources", CHECKPOINT_SOURCE_DIR "/resources",
                     "--script",    folder.File("input.script")};
        if (headless)
            args.insert(args.begin(), "--headless");
        // No focus event comes from either: the launch itself is the first focus gain.
        std::vector<std::string> environment = EnvironmentWith({"SDL_VIDEODRIVER=offscreen"});

        ProcessResult run = RunProcess(CHECKPOINT_BINARY, args, &environment);

        ASSERT_EQ(run.exitCode, 0) << run.err;
        Strings lines = JournalLines(folder.Path() / "analytics.jsonl");
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], kVisitLine);
    }
}

}  // namespace
}  // namespace Testing
