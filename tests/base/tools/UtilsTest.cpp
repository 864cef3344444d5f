/*
 * Checks the conversion of the engine clock's wall time to whole seconds in 32 bits, cut towards
 * zero and held at the upper limit. The clock is looked up through the current engine context at
 * each call, so each test installs its own virtual clock there first.
 */
#include "base/tools/Utils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/VirtualClock.h"
#include "engine/loop/EngineContext.h"

namespace BaseModule::Tools {
namespace {

TEST(UtilsTest, UnixSecondsDropTheFractionOfTheCurrentClock) {
    struct Case {
        double wall;
        int32_t expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {1700000000.999, 1700000000},
        {-1.5, -1},  // towards zero
        {2147483647.5, std::numeric_limits<int32_t>::max()},
        {1e10, std::numeric_limits<int32_t>::max()},  // past early 2038 it stays at the end of the range
    };
    for (const Case& c : cases) {
        Engine::VirtualClock clock(c.wall);
        Engine::EngineContext::Current().clock = &clock;
        EXPECT_EQ(Utils::GetUnixSeconds(), c.expected) << c.wall;
    }
}

TEST(UtilsTest, UnixSecondsFollowTheClockAsItAdvances) {
    Engine::VirtualClock clock(1000.25);
    Engine::EngineContext::Current().clock = &clock;
    clock.AdvanceFrame(1.0);
    clock.AdvanceWall(60);
    // 1000.25 + 1 + 60 = 1061.25: a frame's step moves the wall time as well.
    EXPECT_EQ(Utils::GetUnixSeconds(), 1061);
}

}  // namespace
}  // namespace BaseModule::Tools
