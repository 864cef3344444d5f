// Analytics in the real game: the main scene's component registers both back ends at start-up, and
// the launch and focus changes pushed through the input path report visits by the 1200-second rule on
// the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/PreferenceKeys.h"
#include "engine/input/InputEvent.h"
#include "game-support/HeadlessGame.h"
#include "statistics/JournalLines.h"
#include "statistics/Statistic.h"
#include "support/TempFolder.h"

namespace Statistics {
namespace {

using Strings = std::vector<std::string>;
using Type = Statistic::Type;
using Checkpoint::PreferenceKeys::FsVisit;
using Testing::kVisitLine;

class StatisticGameTest : public testing::Test {
protected:
    /// Moves the wall clock so that the next frame handles its input at `second` and a half.
    void ClockAt(int64_t second) {
        Engine::VirtualClock& clock = game.Backend().GetClock();
        clock.AdvanceWall(static_cast<double>(second) + 0.5 - clock.WallTimeSeconds());
    }
    /// The lines the services received since the last call.
    Strings NewLines() {
        Strings lines = Testing::JournalLines(path);
        Strings added(lines.begin() + static_cast<long>(_seen), lines.end());
        _seen = lines.size();
        return added;
    }
    void Focus(bool gained) {
        game.Host().Input().Push(Engine::InputEvent::FocusChange(gained));
        game.Frame();
    }

    Testing::TempFolder folder;
    std::string path = folder.File("analytics.jsonl");
    Testing::HeadlessGame game{CHECKPOINT_SOURCE_DIR "/resources", nullptr, path};

private:
    size_t _seen = 0;
};

TEST_F(StatisticGameTest, StartUpRegistersBothBackEndsWithTheScenesKey) {
    std::vector<Type> registered;
    for (const auto& handler : Statistic::Handlers())
        registered.push_back(handler->GetType());
    EXPECT_EQ(registered, (std::vector<Type>{Type::AppMetrica, Type::AppsFlyer}));

    Strings lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], R"({"service":"install-attribution","start":{"appId":"checkpoint",)"
                        R"("callbacks":"AppsFlyerTrackerCallbacks","debug":1,"devKey":"set"}})");
}

TEST_F(StatisticGameTest, TheLaunchAndLaterFocusGainsReportAVisitAtMostOncePer1200Seconds) {
    NewLines();
    game.Frames(3);
    EXPECT_EQ(NewLines(), Strings{kVisitLine}) << "the launch is the first focus gain, headless too";
    const int64_t start = game.Store().GetInt(FsVisit, 0);
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(Statistic::GetUnixSeconds()), 1);

    struct Step {
        const char* name;
        int64_t at;  // seconds after the launch's visit
        bool gained;
        bool sent;
        int64_t stored;  // seconds after the launch's visit
    };
    const Step steps[] = {
        {"lost", 600, false, false, 0},
        {"regained 1200 s after the visit", 1200, true, false, 0},
        {"regained 1201 s after it", 1201, true, true, 1201},
        {"regained a second later", 1202, true, false, 1201},
        {"lost much later", 9000, false, false, 1201},
        {"regained after a long pause", 9001, true, true, 9001},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ClockAt(start + step.at);
        Focus(step.gained);
        EXPECT_EQ(NewLines(), step.sent ? Strings{kVisitLine} : Strings{});
        EXPECT_EQ(game.Store().GetInt(FsVisit, 0), start + step.stored);
    }
}

}  // namespace
}  // namespace Statistics
