/*
 * Moves a clock by hand and checks its two readings: AdvanceFrame moves the whole-millisecond
 * ticks and the wall time together, while AdvanceWall shifts the wall time alone, as when a user
 * changes the system time. Ticks therefore never run backwards here, even when the wall time does.
 */
#include "engine/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/SystemClock.h"

namespace Engine {
namespace {

TEST(VirtualClock, StartsAtTheGivenWallTimeWithNoTicks) {
    VirtualClock clock(1'700'000'000.0);
    EXPECT_EQ(clock.WallTimeSeconds(), 1'700'000'000.0);
    EXPECT_EQ(clock.TicksMs(), 0);
}

TEST(VirtualClock, DefaultStartIsTheRealWallTime) {
    // The start time cannot be known exactly, so two real readings taken around the constructor
    // bound it.
    double before = SystemClock::UtcNowSeconds();
    VirtualClock clock;
    double after = SystemClock::UtcNowSeconds();
    EXPECT_GE(clock.WallTimeSeconds(), before);
    EXPECT_LE(clock.WallTimeSeconds(), after);
    EXPECT_EQ(clock.TicksMs(), 0);
}

TEST(VirtualClock, FramesAddUpWithoutDrift) {
    struct Case {
        double frame;
        int frames;
        int64_t ticks;
    };
    // The part of a millisecond left over is carried between frames: two frames of 0.4 ms make 0.8
    // ms and count 0, a third makes 1.2 ms and counts 1. Rounding each frame by itself would lose
    // it.
    const Case cases[] = {
        {1.0 / 60, 60, 1000},  // each frame's length is inexact in binary
        {1.0 / 3, 3, 1000},
        {0.1, 10, 1000},                 // a plain sum lands under 1 s
        {1.0 / 60, 216'000, 3'600'000},  // an hour of frames
        {0.001, 1'000'000, 1'000'000},   // a plain sum falls a whole millisecond short
        {0.0004, 2, 0},                  // ticks only count whole milliseconds
        {0.0004, 3, 1},
        {0.0015, 1, 1},
    };
    for (const Case& c : cases) {
        VirtualClock clock(0.0);
        for (int i = 0; i < c.frames; ++i)
            clock.AdvanceFrame(c.frame);
        EXPECT_EQ(clock.TicksMs(), c.ticks) << c.frames << " frames of " << c.frame << " s";
        // Wall time keeps the fraction that ticks drop, 1.5 ms against 1 tick in the last case, so
        // the two may differ by up to a millisecond.
        EXPECT_NEAR(clock.WallTimeSeconds(), c.ticks / 1000.0, 0.001) << c.frames << " frames of " << c.frame;
    }
}

TEST(VirtualClock, WallJumpsLeaveTicksAlone) {
    VirtualClock clock(1000.0);
    clock.AdvanceFrame(0.5);
    clock.AdvanceWall(3600.0);
    EXPECT_EQ(clock.TicksMs(), 500);
    EXPECT_DOUBLE_EQ(clock.WallTimeSeconds(), 4600.5);
    clock.AdvanceWall(-4000.0);
    EXPECT_EQ(clock.TicksMs(), 500);
    // 4600.5 - 4000 = 600.5: a backward jump is allowed for wall time.
    EXPECT_DOUBLE_EQ(clock.WallTimeSeconds(), 600.5);
    clock.AdvanceFrame(0.25);
    EXPECT_EQ(clock.TicksMs(), 750);
    EXPECT_DOUBLE_EQ(clock.WallTimeSeconds(), 600.75);
}

TEST(VirtualClock, FramesCannotGoBack) {
    VirtualClock clock(0.0);
    clock.AdvanceFrame(0.01);
    EXPECT_THROW(clock.AdvanceFrame(-0.001), std::invalid_argument);
    // The refused frame leaves the 10 ms already counted untouched.
    EXPECT_EQ(clock.TicksMs(), 10);
}

}  // namespace
}  // namespace Engine
