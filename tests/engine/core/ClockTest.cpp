/*
 * Checks which clock Clock::Current returns as engine contexts and clocks come and go, and what
 * the system clock's two readings mean. Clocks are compared by address, since two of them could
 * show the same time.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include "engine/core/SystemClock.h"
#include "engine/core/VirtualClock.h"
#include "engine/loop/EngineContext.h"

namespace Engine {
namespace {

TEST(Clock, CurrentIsTheSystemClockByDefault) {
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::Current()), nullptr);
    double now = SystemClock::UtcNowSeconds();
    EXPECT_NEAR(Clock::Current().WallTimeSeconds(), now, 5.0);
    EXPECT_GE(Clock::Current().TicksMs(), 0);
}

TEST(Clock, TheContextsClockIsCurrentUntilItIsDestroyed) {
    Clock& system = Clock::Current();
    {
        VirtualClock virtualClock(42.0);
        EngineContext::Current().clock = &virtualClock;
        EXPECT_EQ(&Clock::Current(), &virtualClock);
        virtualClock.AdvanceFrame(2.0);
        // Ticks count from zero in milliseconds, whatever the starting time: a frame of 2 seconds
        // gives 2000 ticks, while the wall time goes from 42 to 44.
        EXPECT_EQ(Clock::Current().TicksMs(), 2000);
        EXPECT_EQ(Clock::Current().WallTimeSeconds(), 44.0);
        {
            // A new context becomes the current one and gives way to the previous one when this
            // scope ends.
            EngineContext nextRun;
            EXPECT_NE(&Clock::Current(), &virtualClock) << "another run keeps its own time";
        }
        EXPECT_EQ(&Clock::Current(), &virtualClock);
    }
    // The test doesn't clear the context's pointer itself, so the lookup has to fall back once the
    // virtual clock is gone.
    EXPECT_EQ(&Clock::Current(), &system) << "a destroyed clock is never handed out";
}

TEST(SystemClock, TicksStartAtZeroAndNeverGoBack) {
    SystemClock clock;
    int64_t first = clock.TicksMs();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000);
    EXPECT_GE(clock.TicksMs(), first);
}

TEST(SystemClock, WallTimeIsSecondsSinceTheUnixEpoch) {
    SystemClock clock;
    // After 2020-01-01 and before 2100-01-01: catches milliseconds or a wrong epoch.
    EXPECT_GT(clock.WallTimeSeconds(), 1'577'836'800.0);
    EXPECT_LT(clock.WallTimeSeconds(), 4'102'444'800.0);
}

}  // namespace
}  // namespace Engine
