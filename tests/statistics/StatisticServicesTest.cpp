// What the two outside services receive, through the real back ends, as their stand-ins record it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "statistics/AnalyticsJournal.h"
#include "statistics/JournalLines.h"
#include "statistics/StatEvents.h"
#include "statistics/Statistic.h"
#include "support/TempFolder.h"

namespace Statistics {
namespace {

using Strings = std::vector<std::string>;
using Type = Statistic::Type;

class StatisticServicesTest : public testing::Test {
protected:
    // Reads the journal file again on each call, so a test sees what was written since its last
    // look.
    Strings Lines() const { return Testing::JournalLines(journal.Path()); }

    Testing::TempFolder folder;
    // The unique_ptr is handed to the current context's services and only a reference stays here.
    // The folder is declared first because this initializer asks it for the file's path.
    AnalyticsJournal& journal = Engine::EngineContext::Current().Services().Attach(
        std::make_unique<AnalyticsJournal>(folder.File("analytics.jsonl")));
};

TEST_F(StatisticServicesTest, EachServiceReceivesTheEventInItsOwnShape) {
    // One row: the label shown on failure, the calls to make, and the complete journal lines they
    // must add, in order.
    struct Case {
        const char* name;
        std::function<void()> send;
        // Written as raw strings, so in the last row \" and \n are a backslash and a character, as
        // JSON escapes them.
        Strings expected;
    };
    // A type list limits an event to the services it names; the rows without one expect a line
    // from both, app-analytics first.
    const Case cases[] = {
        {"day 3 starts: two progress events to the app-analytics service only",
         [] {
             Statistic::SendEvent(StatEvents::ProgressGroup, StatEvents::ProgressLoadLevel,
                                  {Type::AppMetrica});
             // Format puts the day into the name: 3 gives progress_load_level_3, sent as a second
             // event after the unnumbered one.
             Statistic::SendEvent(StatEvents::ProgressGroup,
                                  Engine::Format(StatEvents::ProgressLoadLevelNumber, 3), {Type::AppMetrica});
         },
         {R"({"service":"app-analytics","event":"progress","params":{"progress_load_level":1}})",
          R"({"service":"app-analytics","event":"progress","params":{"progress_load_level_3":1}})"}},
        {"day 12 passed",
         [] {
             Statistic::SendEvent(StatEvents::ProgressGroup, StatEvents::ProgressLevelPassed,
                                  {Type::AppMetrica});
             Statistic::SendEvent(StatEvents::ProgressGroup,
                                  Engine::Format(StatEvents::ProgressLevelPassedNumber, 12),
                                  {Type::AppMetrica});
         },
         {R"({"service":"app-analytics","event":"progress","params":{"progress_level_passed":1}})",
          R"({"service":"app-analytics","event":"progress","params":{"progress_level_passed_12":1}})"}},
        {"the visit: a rich event whose one value is the text 1",
         [] { Statistic::SendEvent("fs_visit", {Type::AppsFlyer}); },
         {R"({"service":"install-attribution","event":"fs_visit","params":{"fs_visit":"1"}})"}},
        {"a name alone: as is to app-analytics, prefixed to attribution",
         [] { Statistic::SendEvent("level_up"); },
         {R"({"service":"app-analytics","event":"level_up"})",
          R"({"service":"install-attribution","event":"ap_level_up","params":{"ap_level_up":"1"}})"}},
        {"a name with types: no prefix",
         [] { Statistic::SendEvent("level_up", {Type::AppsFlyer}); },
         {R"({"service":"install-attribution","event":"level_up","params":{"level_up":"1"}})"}},
        {"a map: numbers stay numbers for app-analytics and become texts for attribution",
         [] {
             // Mixes a positive number, a text and a negative number, so one row shows both
             // treatments: -12 for app-analytics, "-12" for attribution.
             Statistic::SendEvent("g", EventParameters{{"a", 5}, {"b", "x"}, {"c", -12}});
         },
         {R"({"service":"app-analytics","event":"g","params":{"a":5,"b":"x","c":-12}})",
          R"({"service":"install-attribution","event":"g","params":{"a":"5","b":"x","c":"-12"}})"}},
        {"texts are escaped, not cut",
         [] { Statistic::SendEvent("say \"hi\"\n", {Type::AppMetrica}); },
         {R"({"service":"app-analytics","event":"say \"hi\"\n"})"}},
    };
    // Runs once, before any row sends, and names both services because some rows expect lines from
    // each.
    Statistic::Initialize({Type::AppMetrica, Type::AppsFlyer});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = Lines().size();
        c.send();
        Strings lines = Lines();
        // Comparing whole vectors makes a missing, extra or reordered line fail. EXPECT lets later
        // rows run after a failure.
        EXPECT_EQ(Strings(lines.begin() + static_cast<long>(before), lines.end()), c.expected);
    }
}

}  // namespace
}  // namespace Statistics
