/*
 * Drives the frame clock behind Time's static functions: BeginFrame takes a real delta, adds it as
 * it is to real time and adds it multiplied by the scale to game time. The numbers belong to the
 * current EngineContext, so constructing one inside a test starts a new clock and destroying it
 * brings the outer clock back. The tests count frames from zero at scale 1, so they need a context
 * that no earlier test has advanced.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loop/EngineContext.h"

namespace Engine {
namespace {

using TimeTest = testing::Test;

TEST_F(TimeTest, StartsAtZeroWithScaleOne) {
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.0f);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::UnscaledTimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 0u);
}

TEST_F(TimeTest, FramesFollowTheScale) {
    struct Case {
        float scale;
        float delta;
        float expectedDelta;
    };
    // At scale 0.5 a 0.25 s frame gives 0.125 s of game time, so four frames make 0.5 s of game
    // time and 1 s of real time. These fractions are exact in binary, which lets the deltas be
    // compared with plain equality.
    const Case cases[] = {
        {1.0f, 0.25f, 0.25f},
        {0.0f, 0.25f, 0.0f},
        {2.0f, 0.25f, 0.5f},
        {0.5f, 0.25f, 0.125f},
    };
    for (const Case& c : cases) {
        // Gives each case its own counters; with a shared context the second case would end at
        // eight frames, not four.
        EngineContext run;
        Time::SetTimeScale(c.scale);
        for (int i = 0; i < 4; ++i)
            Time::BeginFrame(c.delta);
        EXPECT_EQ(Time::DeltaTime(), c.expectedDelta) << "scale " << c.scale;
        EXPECT_EQ(Time::UnscaledDeltaTime(), c.delta) << "scale " << c.scale;
        EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 4.0 * c.expectedDelta) << "scale " << c.scale;
        EXPECT_DOUBLE_EQ(Time::UnscaledTimeSinceStart(), 4.0 * c.delta) << "scale " << c.scale;
        EXPECT_EQ(Time::FrameCount(), 4u) << "scale " << c.scale;
    }
}

TEST_F(TimeTest, PauseFreezesGameTimeButNotRealTime) {
    Time::BeginFrame(0.5f);
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.5f);
    Time::BeginFrame(0.5f);
    // Game time stays at the 0.5 s of the first frame while real time reaches 3 * 0.5 = 1.5 s.
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeSinceStart(), 1.5);
    Time::SetTimeScale(1.0f);
    Time::BeginFrame(0.5f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.0);
}

TEST_F(TimeTest, ScaleChangesFromTheNextFrame) {
    Time::BeginFrame(0.5f);
    Time::SetTimeScale(2.0f);
    // The delta is fixed when the frame begins, so code later in the same frame still sees the old
    // scale's value.
    EXPECT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    Time::BeginFrame(0.5f);
    EXPECT_EQ(Time::DeltaTime(), 1.0f);
}

TEST_F(TimeTest, RejectsNegativeScaleAndDelta) {
    Time::SetTimeScale(3.0f);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
    // The argument is checked before it is stored, so the earlier scale survives the exception.
    EXPECT_EQ(Time::TimeScale(), 3.0f);
    EXPECT_THROW(Time::BeginFrame(-0.1f), std::invalid_argument);
    EXPECT_EQ(Time::FrameCount(), 0u);
}

TEST_F(TimeTest, ANewContextStartsOverAndTheOldOneGoesOnWhereItWas) {
    Time::SetTimeScale(2.0f);
    Time::BeginFrame(1.0f);
    {
        EngineContext next;
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(Time::FrameCount(), 0u);
        EXPECT_EQ(Time::TimeSinceStart(), 0.0);
        EXPECT_EQ(Time::UnscaledTimeSinceStart(), 0.0);
        EXPECT_EQ(Time::DeltaTime(), 0.0f);
        Time::BeginFrame(0.25f);
    }
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    EXPECT_EQ(Time::FrameCount(), 1u);
    // One frame of 1 s at scale 2; the inner context's 0.25 s has not been added.
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 2.0);
}

}  // namespace
}  // namespace Engine
