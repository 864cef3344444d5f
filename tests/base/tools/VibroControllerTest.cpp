#include "base/tools/VibroController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "support/ScopedPreferences.h"

namespace BaseModule::Tools {
namespace {

using Checkpoint::Storage;

TEST(VibroControllerTest, VibratesOnlyWhileTheVibrationFlagIsOn) {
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
        Testing::ScopedPreferences prefs;
        Engine::HeadlessBackend device;
        if (c.stored)
            Storage::SetInt(Checkpoint::PreferenceKeys::VibroEnabled, *c.stored);

        VibroController::Vibrate(100);

        EXPECT_EQ(device.Vibrations(), c.vibrates ? std::vector<int>{100} : std::vector<int>{}) << c.state;
    }
}

TEST(VibroControllerTest, ReadsTheFlagAgainForEveryVibration) {
    Testing::ScopedPreferences prefs;
    Engine::HeadlessBackend device;
    VibroController::Vibrate(100);
    Storage::SetVibroEnabled(false);
    VibroController::Vibrate(200);
    Storage::SetVibroEnabled(true);
    VibroController::Vibrate(300);
    EXPECT_EQ(device.Vibrations(), (std::vector<int>{100, 300}));
}

}  // namespace
}  // namespace BaseModule::Tools
