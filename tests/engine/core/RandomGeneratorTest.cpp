/*
 * Checks a seeded generator whose raw draws match std::mt19937, along with its integer ranges,
 * float ranges and unit values. An integer range includes its first bound and excludes its second,
 * in either direction, while float results may touch both ends. The tests of spread use fixed
 * seeds, so their tolerances give the same result on each run.
 */
#include "engine/core/RandomGenerator.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace Engine {
namespace {

TEST(RandomGenerator, SameSeedGivesSameSequence) {
    RandomGenerator first(77), second(77), other(78);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t draw = first.NextUInt();
        EXPECT_EQ(draw, second.NextUInt()) << "draw " << i;
        // Once a difference is found the other generator is no longer drawn from; a single one is
        // enough.
        differs = differs || draw != other.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGenerator, RawDrawsAreTheStandardEngine) {
    RandomGenerator generator(31231242);
    std::mt19937 engine(31231242);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(generator.NextUInt(), engine()) << "draw " << i;
}

TEST(RandomGenerator, IntRangeOfOneValueIsThatValue) {
    RandomGenerator generator(1);
    // With the second bound excluded, equal bounds would leave no values at all, so this case has
    // its own answer: the bound itself.
    for (int32_t a : {5, -3, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()})
        EXPECT_EQ(generator.Range(a, a), a);
}

TEST(RandomGenerator, IntRangeHitsExactlyItsValues) {
    struct Case {
        int32_t a;
        int32_t b;
        std::set<int32_t> values;
    };
    const Case cases[] = {
        {0, 3, {0, 1, 2}},    {3, 0, {1, 2, 3}},  // mirrored: the lower end is the excluded one
        {-2, 1, {-2, -1, 0}}, {7, 8, {7}},       {8, 7, {8}},
    };
    RandomGenerator generator(2024);
    for (const Case& c : cases) {
        std::map<int32_t, int> counts;
        // For three values the fair share is 1000, so each count must lie within 800 and 1200.
        const int draws = 3000;
        for (int i = 0; i < draws; ++i)
            ++counts[generator.Range(c.a, c.b)];
        std::set<int32_t> seen;
        for (const auto& [value, count] : counts) {
            seen.insert(value);
            // Roughly even: each value within a fifth of its fair share.
            double share = static_cast<double>(draws) / c.values.size();
            EXPECT_NEAR(count, share, share * 0.2) << "Range(" << c.a << ", " << c.b << ") value " << value;
        }
        // The loop above sees only values that were drawn; comparing the sets also catches one
        // that never came up.
        EXPECT_EQ(seen, c.values) << "Range(" << c.a << ", " << c.b << ")";
    }
}

TEST(RandomGenerator, IntRangeCopesWithTheWidestSpans) {
    // The distance from lowest to highest is 2^32 - 1, too much for an int32_t, so a span computed
    // in that type would overflow.
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    RandomGenerator generator(9);
    for (int i = 0; i < 1000; ++i) {
        int32_t up = generator.Range(lowest, highest);
        EXPECT_LT(up, highest);
        int32_t down = generator.Range(highest, lowest);
        EXPECT_GT(down, lowest);
    }
}

TEST(RandomGenerator, UnitFromBitsReachesBothEnds) {
    EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // These two inputs sit on either side of the middle; the slack of 1e-6 allows for rounding to
    // float.
    EXPECT_LT(RandomGenerator::UnitFromBits(0x7FFFFFFFu), 0.5f + 1e-6f);
    EXPECT_GT(RandomGenerator::UnitFromBits(0x80000000u), 0.5f - 1e-6f);
}

TEST(RandomGenerator, FloatRangeStaysInsideAndSpreadsEvenly) {
    struct Case {
        float a;
        float b;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-10.0f, 10.0f}, {5.0f, 2.0f}, {1e-3f, 2e-3f}};
    RandomGenerator generator(4242);
    for (const Case& c : cases) {
        // The bounds may come in falling order, as in {5, 2}, so they are sorted for the checks.
        const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
        std::array<int, 10> bins{};
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            float value = generator.Range(c.a, c.b);
            // Asserted, not just expected: a value below the range could otherwise index outside
            // the bins.
            ASSERT_GE(value, low) << "Range(" << c.a << ", " << c.b << ")";
            ASSERT_LE(value, high) << "Range(" << c.a << ", " << c.b << ")";
            // A value equal to high would give bin 10, so it is put into bin 9. In -10 to 10, a
            // value of 3 gives 13 / 20 * 10 = 6.5, which is bin 6.
            int bin = std::min(9, static_cast<int>((value - low) / (high - low) * 10));
            ++bins[bin];
        }
        // Each bin should hold about 2000 of the 20000 draws, give or take 200.
        for (int bin = 0; bin < 10; ++bin)
            EXPECT_NEAR(bins[bin], draws / 10, draws / 100)
                << "Range(" << c.a << ", " << c.b << ") bin " << bin;
    }
}

TEST(RandomGenerator, FloatRangeOfOneValueIsThatValue) {
    RandomGenerator generator(3);
    for (float a : {0.0f, 2.5f, -7.25f})
        EXPECT_EQ(generator.Range(a, a), a);
}

TEST(RandomGenerator, ValueStaysInTheUnitInterval) {
    RandomGenerator generator(5);
    double sum = 0;
    const int draws = 10000;
    for (int i = 0; i < draws; ++i) {
        float value = generator.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    // The mean of 10000 even draws strays by about 0.003 as a rule, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

}  // namespace
}  // namespace Engine
