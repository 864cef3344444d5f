// The base library reads the player's vibration flag through the game before every vibration.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/tools/VibroController.h"
#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "game-support/HeadlessGame.h"

namespace Checkpoint {
namespace {

using BaseModule::Tools::VibroController;

TEST(VibrationFlagTest, TheStoredFlagDecidesFromStartUp) {
    struct Case {
        const char* state;
        std::optional<int32_t> stored;  // none: never written
        bool vibrates;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, true},
        {"switched on", 1, true},
        {"switched off", 0, false},
        {"an unknown stored value", 2, false},
    };
    for (const Case& c : cases) {
        Engine::MemoryPreferenceStore store;
        if (c.stored)
            store.SetInt(PreferenceKeys::VibroEnabled, *c.stored);
        Testing::HeadlessGame game(CHECKPOINT_SOURCE_DIR "/resources", &store);

        VibroController::Vibrate(100);

        EXPECT_EQ(game.Backend().Vibrations(), c.vibrates ? std::vector<int>{100} : std::vector<int>{})
            << c.state;
    }
}

TEST(VibrationFlagTest, SwitchingTheFlagTakesEffectAtOnce) {
    Testing::HeadlessGame game;
    VibroController::Vibrate(100);
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(200);
    Storage::SetVibroEnabled(true);
    VibroController::Vibrate(300);
    EXPECT_EQ(game.Backend().Vibrations(), (std::vector<int>{100, 300}));
}

TEST(VibrationFlagTest, ClearingTheProfileBringsVibrationBack) {
    Testing::HeadlessGame game;
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(100);
    // The wipe raises no event: only a fresh read of the flag can see it is on again.
    Storage::Clear();
    VibroController::Vibrate(200);
    EXPECT_EQ(game.Backend().Vibrations(), (std::vector<int>{200}));
}

}  // namespace
}  // namespace Checkpoint
