// The file the analytics services' stand-ins write: appended, flushed per line, capped, and never a
// failure the game sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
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

// Journal and back ends both belong to the current EngineContext, so a test that needs a clean
// start creates another context on the stack and works inside it.
class AnalyticsJournalTest : public testing::Test {
protected:
    /// A journal made for the run and both back ends writing to it.
    static AnalyticsJournal& Use(std::filesystem::path path = {},
                                 std::uintmax_t maxBytes = AnalyticsJournal::kMaxBytesPerRun) {
        // The journal comes first because the attribution back end writes its start line while
        // being initialised; with no journal attached yet, that line would be lost.
        AnalyticsJournal& journal = Attach(std::move(path), maxBytes);
        Statistic::Initialize({Type::AppMetrica, Type::AppsFlyer});
        return journal;
    }
    // The context's Services own the journal, so the returned reference must not be used after
    // that context is gone.
    static AnalyticsJournal& Attach(std::filesystem::path path, std::uintmax_t maxBytes) {
        return Engine::EngineContext::Current().Services().Attach(
            std::make_unique<AnalyticsJournal>(std::move(path), maxBytes));
    }
    static void SendOne() { Statistic::SendEvent("progress", "a", {Type::AppMetrica}); }

    // The comparison adds 1 for a warning and 0 for another level.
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
    AnalyticsJournal& journal = Use(folder.File("analytics.jsonl"));
    // The count then is three: the earlier run's line, the start line from Use and this event.
    SendOne();
    // Read while the journal is still open: nothing waits in a buffer.
    EXPECT_EQ(Testing::JournalLines(journal.Path()).size(), 3u);
    SendOne();
    Strings lines = Testing::JournalLines(journal.Path());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "earlier run");
    // Forty characters reach just past the "start" key, so this test does not depend on the
    // details of the start line.
    EXPECT_EQ(lines[1].substr(0, 40), R"({"service":"install-attribution","start")");
    EXPECT_EQ(lines[2], kMetricaLine);
    EXPECT_EQ(lines[3], kMetricaLine);
}

TEST_F(AnalyticsJournalTest, SwitchedOffOrUnsetWritesNothingAndSaysNothing) {
    Engine::LogCapture log;
    Use();
    SendOne();
    Statistic::SendEvent("level_up");
    // Becomes the current context and has no journal, which is the unset case; the Use above, with
    // its empty path, is the switched-off one. The back ends are registered again because the new
    // context has none.
    Engine::EngineContext withoutJournal;
    Statistic::Initialize({Type::AppMetrica, Type::AppsFlyer});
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
        // A context for each case keeps the previous journal and back ends out, so the single
        // warning counted below is this case's own.
        Engine::EngineContext run;
        Engine::LogCapture log;
        EXPECT_NO_THROW({
            Use(c.path);
            for (int i = 0; i < 3; ++i)
                SendOne();
            Statistic::SendEvent("level_up");
        });
        // Six lines are lost here: the start line, three progress events, and level_up from both
        // back ends. One warning must cover them all.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find(c.path), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(AnalyticsJournalTest, ARunStopsWritingAtItsSizeCapWithOneWarning) {
    // The extra 1 in the size below is each line's newline; without it the second line would not
    // fit.
    const std::string path = folder.File("analytics.jsonl");
    // Room for exactly two lines.
    Attach(path, 2 * (std::string(kMetricaLine).size() + 1));
    // Only this back end is used, as the attribution service's start line would take up part of
    // the exact room.
    Statistic::Initialize({Type::AppMetrica});
    Engine::LogCapture log;

    // The first two sends fill the file, the other three are dropped, and only the first of those
    // may warn.
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(SendOne());

    EXPECT_EQ(Testing::JournalLines(path), (Strings{kMetricaLine, kMetricaLine}));
    EXPECT_EQ(Warnings(log), 1u);
    EXPECT_NE(log.Lines().at(0).text.find("cap"), std::string::npos) << log.Lines().at(0).text;
}

TEST_F(AnalyticsJournalTest, AJournalGoesWithItsRun) {
    AnalyticsJournal& outer = Attach(folder.File("outer.jsonl"), AnalyticsJournal::kMaxBytesPerRun);
    {
        // Constructing a context makes it current, and leaving the block brings the outer one
        // back, with its journal still attached.
        Engine::EngineContext run;
        EXPECT_EQ(AnalyticsJournal::Current(), nullptr) << "a new run starts without one";
        AnalyticsJournal& inner = Attach(folder.File("inner.jsonl"), AnalyticsJournal::kMaxBytesPerRun);
        EXPECT_EQ(AnalyticsJournal::Current(), &inner);
    }
    EXPECT_EQ(AnalyticsJournal::Current(), &outer);
}

}  // namespace
}  // namespace Statistics
