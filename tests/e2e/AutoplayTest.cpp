// The bot plays whole days through the real input path, from a new store, in-process and as the binary.
#include "app/Autoplay.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "catalogue/GameConfig.h"
#include "engine/core/Object.h"
#include "game-support/HeadlessGame.h"
#include "game-support/WindowStack.h"
#include "screens/WindowType.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using nlohmann::json;

/// A first start (the terms not yet agreed) played by the bot to its end.
class AutoplayTest : public testing::Test {
protected:
    /// Runs the bot to its end; after each day, `afterDay` sees the game once the lobby is back.
    void Play(AutoplayOptions options, const std::function<void(int day)>& afterDay = nullptr) {
        // Each report line is parsed as it arrives, so text that is not JSON throws out of the
        // test. The results go into the fixture's `lines`, since the bot itself is gone once Play
        // returns.
        Autoplay bot(options, _game.Host().Input(),
                     [this](const std::string& text) { lines.push_back(json::parse(text)); });
        // Counts the lines already passed on to `afterDay`; a line may arrive some frames before
        // the lobby is open again.
        size_t seen = 0;
        for (long frame = 0; frame < kMaxFrames; ++frame) {
            // The only way out that does not fail the test: the bot says it has no more to do,
            // before another frame is run.
            if (!bot.BeforeFrame())
                return;
            _game.Frame();
            bool inLobby = OpenWindowNames().back() == "Lobby";
            if (inLobby && seen < lines.size()) {
                // Catching up to the full count makes the callback run once per return to the
                // lobby, not on every lobby frame. The day passed on is the number of lines so
                // far, which matches the game's day because the store starts empty.
                seen = lines.size();
                if (afterDay)
                    afterDay(static_cast<int>(seen));
            }
        }
        // FAIL leaves only Play, not the test that called it, so the callers assert the number of
        // lines before they index into them.
        FAIL() << "the bot did not finish its days within " << kMaxFrames << " frames";
    }

    // 216,000 frames. The bound turns a bot that is stuck on some window into a failure instead of
    // an endless loop.
    static constexpr long kMaxFrames = 60L * 60 * 60;  // an hour of game time
    // Declared before `_game`, which is given its address: members are destroyed in reverse order,
    // so the store outlives the game.
    Engine::MemoryPreferenceStore _store;
    Testing::HeadlessGame _game{CHECKPOINT_SOURCE_DIR "/resources", &_store, {}, false};
    std::vector<json> lines;
};

TEST_F(AutoplayTest, ThirtyRightDaysEarnThreeStarsEachAndEveryCoinIsAccountedFor) {
    GameConfig config = GameConfig::Load();
    std::vector<std::vector<std::string>> stacks;
    size_t objectsAfterDay5 = 0;
    size_t objectsAfterDay30 = 0;
    // The first option is the share of right decisions, 1 here and 0 in the test of wrong days;
    // the second is the number of days.
    Play({1.0f, 30, 11}, [&](int day) {
        stacks.push_back(OpenWindowNames());
        // The baseline is taken after a few days rather than at the start, so what the first days
        // create and keep is already in it. The later count may exceed it by a fiftieth: 1000
        // objects allow 1020.
        if (day == 5)
            objectsAfterDay5 = Engine::Object::LiveCount();
        if (day == 30)
            objectsAfterDay30 = Engine::Object::LiveCount();
    });

    ASSERT_EQ(lines.size(), 30u);
    int32_t coins = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["day"], i + 1);
        EXPECT_EQ(line["right"], line["passengers"]);
        EXPECT_EQ(line["stars"], 3);
        EXPECT_EQ(line["reward"], config.planes[1].rewardsRange.max);
        EXPECT_EQ(line["wanted"].get<std::string>().empty(), i + 1 < 3) << "a wanted person from day 3 on";
        int32_t wantedReward = line["wanted"].get<std::string>().empty() ? 0 : config.mostWantedReward;
        EXPECT_EQ(line["bonus"], wantedReward) << "every wanted person is caught on a right day";
        coins += line["reward"].get<int32_t>() + wantedReward;
        EXPECT_EQ(line["coins"], coins) << "the day's reward plus the caught person's, nothing else";
        EXPECT_EQ(stacks[i], std::vector<std::string>{"Lobby"}) << "after day " << i + 1;
    }
    // The default of -1 tells a balance that was never saved from a saved zero.
    EXPECT_EQ(_store.GetInt("coins", -1), coins);
    // Each day's passengers, looks and windows go with the day: nothing piles up.
    EXPECT_LE(objectsAfterDay30, objectsAfterDay5 + objectsAfterDay5 / 50)
        << "day 5: " << objectsAfterDay5 << " live objects, day 30: " << objectsAfterDay30;
}

TEST_F(AutoplayTest, WrongDaysEarnNoStarAndThePlanesLeastReward) {
    GameConfig config = GameConfig::Load();
    Play({0.0f, 2, 11});
    ASSERT_EQ(lines.size(), 2u);
    for (const json& line : lines) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["right"], 0);
        EXPECT_EQ(line["stars"], 0);
        EXPECT_EQ(line["reward"], config.planes[1].rewardsRange.min);
    }
    // Two days end before the first wanted person on day 3, so the plane's least reward, twice, is
    // the whole balance.
    EXPECT_EQ(lines.back()["coins"], 2 * config.planes[1].rewardsRange.min);
}

TEST(AutoplayProcessTest, TheBinaryPrintsOneLinePerDayWithEveryKeyAndGoesOnFromTheStore) {
    Testing::TempFolder folder;
    std::vector<std::string> args = {"--headless",
                                     "--prefs",
                                     folder.File("p.sqlite"),
                                     "--resources",
                                     CHECKPOINT_SOURCE_DIR "/resources",
                                     "--analytics",
                                     "off",
                                     "--autoplay",
                                     "0.5",
                                     "--days",
                                     "2",
                                     "--seed",
                                     "7"};
    Testing::ProcessResult first = Testing::RunProcess(CHECKPOINT_BINARY, args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The same arguments, and so the same store file: with `--days 2` again, this run has to
    // report days 3 and 4.
    Testing::ProcessResult second = Testing::RunProcess(CHECKPOINT_BINARY, args);
    ASSERT_EQ(second.exitCode, 0) << second.err;

    std::vector<json> days;
    // Both outputs are joined in run order. Every line of standard output has to be JSON, so a
    // stray message there would throw here.
    for (const std::string* out : {&first.out, &second.out}) {
        std::istringstream stream(*out);
        for (std::string text; std::getline(stream, text);)
            days.push_back(json::parse(text));
    }
    ASSERT_EQ(days.size(), 4u);
    for (size_t i = 0; i < days.size(); ++i) {
        for (const char* key :
             {"day", "passengers", "prohibited", "wanted", "right", "stars", "reward", "coins", "bonus"})
            EXPECT_TRUE(days[i].contains(key)) << key << " in " << days[i].dump();
        EXPECT_EQ(days[i]["day"], i + 1) << "the second run goes on from the stored day";
    }
    // Index 1 is the last day of the first run and index 3 the last of the second. A second run
    // that began again from no coins could fail this, and one that earned nothing would.
    EXPECT_GT(days[3]["coins"], days[1]["coins"]) << "and from the stored coins";
}

}  // namespace
}  // namespace Checkpoint
