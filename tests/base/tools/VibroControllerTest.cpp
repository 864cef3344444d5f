/*
 * Checks that vibrations reach the attached device only while a flag callback returns true, or
 * when no callback is set.
 */
#include "base/tools/VibroController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/loop/EngineContext.h"

namespace BaseModule::Tools {
namespace {

TEST(VibroControllerTest, ReadsTheFlagAtEveryVibration) {
    Engine::HeadlessBackend device;
    Engine::EngineContext::Current().Attach(device);
    bool flag = true;
    VibroController::SetFlag([&flag] { return flag; });
    VibroController::Vibrate(100);
    flag = false;
    VibroController::Vibrate(200);
    flag = true;
    VibroController::Vibrate(300);
    // The flag is false from here on, so 400 gets through only if the callback is really gone.
    VibroController::SetFlag(nullptr);
    flag = false;
    VibroController::Vibrate(400);
    EXPECT_EQ(device.Vibrations(), (std::vector<int>{100, 300, 400})) << "without a flag it vibrates";
}

}  // namespace
}  // namespace BaseModule::Tools
