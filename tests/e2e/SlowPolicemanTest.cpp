// Days played by the bot with a policeman slower than the passengers: a rejection while he is still on
// his round waits for him, so every day still ends, whoever is quicker.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"

namespace Checkpoint {
namespace {

TEST(SlowPolicemanTest, EveryDayEndsWhateverThePolicemansSpeed) {
    for (float speed : {1.2f, 0.6f}) {
        SCOPED_TRACE(speed);
        Engine::MemoryPreferenceStore store;
        Testing::HeadlessGame game{CHECKPOINT_SOURCE_DIR "/resources", &store};
        GameController::Instance()->policeman->moveSpeed = speed;
        std::vector<nlohmann::json> days;
        // Half the decisions wrong: many rejections, some of them one after another.
        Autoplay bot({0.5f, 8, 7}, game.Host().Input(),
                     [&](const std::string& line) { days.push_back(nlohmann::json::parse(line)); });
        EXPECT_NO_THROW({
            while (bot.BeforeFrame())
                game.Frame();
        });
        ASSERT_EQ(days.size(), 8u);
        int passengers = 0;
        for (const nlohmann::json& day : days)
            passengers += day["passengers"].get<int>();
        EXPECT_GT(passengers, 30) << "enough passengers for rejections to meet the policeman on his round";
    }
}

}  // namespace
}  // namespace Checkpoint
