// The file the analytics services' stand-ins write: appended, flushed per line, capped, and never a
// failure the game sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "statistics/AnalyticsJournal.h"
#include "statistics/JournalLines.h"
#include "statistics/Statistic.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Statistics {
namespace {

using Strings = std::vector<std::string>;
using Type = Statistic::Type;

constexpr const char* kMetricaLine = R"({"service":"app-analytics","event":"progress","params":{"a":1}})";

class AnalyticsJournalTest : public testing::Test {
protected:
    void SetUp() override { Statistic::Reset(); }
    void TearDown() override { Statistic::Reset(); }

    /// Both back ends writing to `journal`.
    static void Use(AnalyticsJournal& journal) {
        AnalyticsJournal::SetCurrent(&journal);
        Statistic::Initialize({Type::AppMetrica, Type::AppsFlyer});
    }
    static void SendOne() { Statistic::SendEvent("progress", "a", {Type::AppMetrica}); }

    static size_t Warnings(const Engine::LogCapture& log) {
        size_t count = 0;
        for (const Engine::LogLine& line : log.Lines())
            count += line.level == Engine::LogLevel::Warning;
        return count;
    }

    Testing::TempFolder folder;
};

TEST_F(AnalyticsJournalTest, LinesAreAppendedToWhatEarlierRunsWroteAndReadableAtOnce) {
    Testing::WriteTextFile(folder.Path(), "analytics.jsonl", "earlier run\n");
    AnalyticsJournal journal(folder.File("analytics.jsonl"));
    Use(journal);
    SendOne();
    // Read while the journal is still open: nothing waits in a buffer.
    EXPECT_EQ(Testing::JournalLines(journal.Path()).size(), 3u);
    SendOne();
    Strings lines = Testing::JournalLines(journal.Path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_EQ(lines[1].substr(0, 40), R"({"service":"install-attribution","start")");
    EXPECT_EQ(lines[2], kMetricaLine);
    EXPECT_EQ(lines[3], kMetricaLine);
}

TEST_F(AnalyticsJournalTest, SwitchedOffOrUnsetWritesNothingAndSaysNothing) {
    Engine::LogCapture log;
    AnalyticsJournal off;
    Use(off);
    SendOne();
    Statistic::SendEvent("level_up");
    AnalyticsJournal::SetCurrent(nullptr);
    SendOne();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(AnalyticsJournalTest, AFileThatCannotBeWrittenDropsEveryEventWithOneWarning) {
    struct Case {
        const char* name;
        std::string path;
    };
    std::filesystem::create_directory(folder.Path() / "a-folder");
    const Case cases[] = {
        {"the path is a folder", folder.File("a-folder")},
        {"the folder does not exist", folder.File("missing/analytics.jsonl")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statistic::Reset();
        Engine::LogCapture log;
        AnalyticsJournal journal(c.path);
        EXPECT_NO_THROW({
            Use(journal);
            for (int i = 0; i < 3; ++i)
                SendOne();
            Statistic::SendEvent("level_up");
        });
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(c.path), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(AnalyticsJournalTest, ARunStopsWritingAtItsSizeCapWithOneWarning) {
    const std::string path = folder.File("analytics.jsonl");
    // Room for exactly two lines.
    AnalyticsJournal journal(path, 2 * (std::string(kMetricaLine).size() + 1));
    AnalyticsJournal::SetCurrent(&journal);
    Statistic::Initialize({Type::AppMetrica});
    Engine::LogCapture log;

    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(SendOne());

    EXPECT_EQ(Testing::JournalLines(path), (Strings{kMetricaLine, kMetricaLine}));
    EXPECT_EQ(Warnings(log), 1u);
    EXPECT_NE(log.Lines().at(0).text.find("cap"), std::string::npos) << log.Lines().at(0).text;
}

TEST_F(AnalyticsJournalTest, ADestroyedJournalIsNoLongerCurrent) {
    {
        AnalyticsJournal journal(folder.File("analytics.jsonl"));
        AnalyticsJournal::SetCurrent(&journal);
    }
    EXPECT_EQ(AnalyticsJournal::Current(), nullptr);
}

}  // namespace
}  // namespace Statistics
