#include "base/tools/VibroController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"

namespace BaseModule::Tools {
namespace {

TEST(VibroControllerTest, VibratesOnlyWhileTheFlagItWasHandedIsOn) {
    Engine::HeadlessBackend device;
    VibroController::SetEnabled(true);
    VibroController::Vibrate(100);
    VibroController::SetEnabled(false);
    VibroController::Vibrate(200);
    VibroController::SetEnabled(true);
    VibroController::Vibrate(300);
    EXPECT_EQ(device.Vibrations(), (std::vector<int>{100, 300}));
}

}  // namespace
}  // namespace BaseModule::Tools
