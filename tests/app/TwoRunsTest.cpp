/*
 * Runs two headless games one after the other in a single process and checks that the first leaves
 * no trace on the second. Look counts what is registered in shared places while a game runs; the
 * counts of the first run are kept and compared with those of the second. Between the runs the
 * unique components and the registered handlers must be gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/ui/WindowsManager.h"
#include "data/Storage.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/device/Audio.h"
#include "gameplay/GameController.h"
#include "lobby/LobbyController.h"
#include "statistics/AnalyticsJournal.h"
#include "statistics/Statistic.h"
#include "game-support/HeadlessGame.h"

namespace Checkpoint {
namespace {

/// What a run leaves that the next one could trip over: listeners, back ends, unique components.
struct Seen {
    size_t profileListeners;
    size_t soundListeners;
    size_t backEnds;
};

Seen Look() {
    return {UserData::Instance().onChanged.ListenerCount(), Storage::OnSoundEnableChanged().ListenerCount(),
            Statistics::Statistic::Handlers().size()};
}

TEST(TwoRunsTest, TheSecondGameInOneProcessStartsAsTheFirstDidAndSeesNothingOfIt) {
    // Declared outside the block so that the counts survive the first game.
    Seen first{};
    {
        Testing::HeadlessGame game;
        game.Frames(30);
        ASSERT_NE(GameController::Instance(), nullptr);
        ASSERT_NE(Lobby::LobbyController::Instance(), nullptr);
        ASSERT_NE(BaseModule::Windows::WindowsManager::Instance(), nullptr);
        first = Look();
        // Non-zero counts make the later comparison meaningful: 0 equal to 0 would prove nothing.
        ASSERT_GT(first.profileListeners, 0u);
        ASSERT_GT(first.backEnds, 0u);
        // These three changes would show up in the second game if they leaked: time scale 0
        // instead of 1, sound muted, 500 coins instead of 0.
        Engine::Time::SetTimeScale(0);
        Engine::Audio::SetMuted(true);
        UserData::Instance().SetCoins(500);  // in the store: kept, as progress is
    }
    // Back in the test's own context: the run went with all it had.
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(Lobby::LobbyController::Instance(), nullptr);
    EXPECT_EQ(BaseModule::Windows::WindowsManager::Instance(), nullptr);
    EXPECT_TRUE(Statistics::Statistic::Handlers().empty());
    EXPECT_EQ(Statistics::AnalyticsJournal::Current(), nullptr);

    Testing::HeadlessGame second;
    // The same 30 frames as in the first run, so that the counts are taken at the same point.
    second.Frames(30);
    Seen again = Look();
    EXPECT_EQ(again.profileListeners, first.profileListeners) << "listeners are not added twice";
    EXPECT_EQ(again.soundListeners, first.soundListeners);
    EXPECT_EQ(again.backEnds, first.backEnds) << "the back ends are registered once";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Engine::Audio::IsMuted()) << "muting is the run's, the stored setting is not muted";
    EXPECT_EQ(UserData::Instance().Coins(), 0) << "the second game has a store of its own";
    ASSERT_NE(GameController::Instance(), nullptr);
}

}  // namespace
}  // namespace Checkpoint
