/*
 * Checks the shared generator behind Random's static functions, which all draw from one sequence
 * that InitState restarts. Each test therefore seeds it first and depends on the order of its
 * draws. With equal seeds it must give the same results as a RandomGenerator.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/RandomGenerator.h"

namespace Engine {
namespace {

// Pinned once from this implementation. A change here means saved seeds would replay differently, on
// this platform or between platforms.
TEST(Random, SeededSequenceIsPinned) {
    Random::InitState(31231242);
    // All the loops below continue this one sequence, so adding, dropping or moving a draw changes
    // the values expected after it.
    for (uint32_t expected : {915198522u, 322069794u, 4285361900u, 2412332022u})
        EXPECT_EQ(Random::NextUInt(), expected);
    for (int32_t expected : {74, 68, 35, 31, 60, 33})
        EXPECT_EQ(Random::Range(0, 100), expected);
    // Compared exactly, so even a change in rounding shows.
    for (float expected : {0.877176225f, 4.85502863f, -9.05284023f, 6.72622108f})
        EXPECT_EQ(Random::Range(-10.0f, 10.0f), expected);
    for (float expected : {0.253146827f, 0.474796891f, 0.560614824f, 0.92794317f})
        EXPECT_EQ(Random::Value(), expected);
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    for (int32_t expected : {-439672667, 7241892, 1374269479})
        EXPECT_EQ(Random::Range(lowest, highest), expected);
}

TEST(Random, InitStateRestartsTheSharedSequence) {
    Random::InitState(555);
    std::vector<int32_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(-1000, 1000));
    Random::InitState(555);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(-1000, 1000), first[i]) << "draw " << i;
}

TEST(Random, FollowsAPrivateGeneratorWithTheSameSeed) {
    Random::InitState(8080);
    RandomGenerator generator(8080);
    // Both sides must also use up equally many raw draws per call, or the later pairs would fall
    // out of step.
    EXPECT_EQ(Random::Range(3, 9), generator.Range(3, 9));
    EXPECT_EQ(Random::Range(9, 3), generator.Range(9, 3));
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), generator.Range(-1.0f, 1.0f));
    EXPECT_EQ(Random::Value(), generator.Value());
    EXPECT_EQ(Random::NextUInt(), generator.NextUInt());
}

TEST(Random, RangeOfOneValueIsThatValue) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

}  // namespace
}  // namespace Engine
