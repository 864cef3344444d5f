/*
 * Checks the whole-number and the float range types: midpoint, containment with both ends
 * included, random draws for the whole-number one, and loading both from JSON. The arithmetic
 * tests are tables of {min, max} cases, several at the ends of int32_t, where a 32-bit sum or an
 * end of max + 1 no longer fits. The random tests seed the shared generator first, so their
 * outcome does not depend on which tests ran before. The file tests write Range.json into a
 * temporary folder and read it back through Engine::Resources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "base/extensions/LimitsF.h"
#include "base/extensions/LimitsInt.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "support/TempFolder.h"

namespace BaseModule::Extensions {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(LimitsIntTest, AvarageTruncatesTheWholeNumberMidpointTowardsZero) {
    struct Case {
        LimitsInt limits;
        float expected;
    };
    // The odd sums show the direction of rounding: {-7, 2} sums to -5, and its half -2.5 becomes
    // -2, where rounding down would give -3. {kMin, kMax} sums to -1 and so gives 0. The last
    // expected value rounds to 2147483648 as a float, so that case catches a wrapped sum but not
    // an error of one.
    const Case cases[] = {
        {{1, 2}, 1.0f},
        {{-3, 0}, -1.0f},
        {{-2, -1}, -1.0f},
        {{3, 3}, 3.0f},
        {{0, 10}, 5.0f},
        {{-7, 2}, -2.0f},
        {{kMin, kMax}, 0.0f},
        {{kMax - 2, kMax}, static_cast<float>(kMax - 1)},  // the sum does not fit 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.limits.Avarage(), c.expected) << c.limits.min << ".." << c.limits.max;
}

TEST(LimitsIntTest, InLimmitsIncludesBothEnds) {
    struct Case {
        LimitsInt limits;
        int32_t value;
        bool expected;
    };
    const Case cases[] = {
        {{3, 3}, 3, true},   {{3, 3}, 4, false},         {{3, 3}, 2, false},
        {{-3, 0}, -3, true}, {{-3, 0}, 0, true},         {{-3, 0}, -4, false},
        {{-3, 0}, 1, false}, {{kMin, kMax}, kMin, true}, {{kMin, kMax}, kMax, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.limits.InLimmits(c.value), c.expected)
            << c.value << " in " << c.limits.min << ".." << c.limits.max;
}

TEST(LimitsIntTest, RandomCoversTheWholeRangeAndNothingElse) {
    struct Case {
        LimitsInt limits;
        std::set<int32_t> expected;
    };
    const Case cases[] = {
        {{3, 3}, {3}},
        {{0, 2}, {0, 1, 2}},
        {{-3, -1}, {-3, -2, -1}},
        {{kMax - 1, kMax}, {kMax - 1, kMax}},
        {{kMin, kMin + 1}, {kMin, kMin + 1}},
    };
    // A fixed seed makes the draws repeatable. The largest case has three values, so 300 draws
    // leave practically no chance of missing one, and comparing whole sets fails both for a
    // missing value and for one outside the range.
    Engine::Random::InitState(1234);
    for (const Case& c : cases) {
        std::set<int32_t> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(c.limits.Random());
        EXPECT_EQ(seen, c.expected) << c.limits.min << ".." << c.limits.max;
    }
}

TEST(LimitsIntTest, RandomIsOneDrawOfTheSharedGenerator) {
    const LimitsInt limits{5, 8};
    Engine::Random::InitState(99);
    int32_t first = limits.Random();
    int32_t second = limits.Random();
    // Replays the sequence from the same seed. Both ends of 5..8 can be drawn, which matches
    // Range(5, 9) with its upper argument one past the last value. If Random consumed more than
    // one draw, the second comparison would fail.
    Engine::Random::InitState(99);
    EXPECT_EQ(first, Engine::Random::Range(5, 9));
    EXPECT_EQ(second, Engine::Random::Range(5, 9));
}

TEST(LimitsIntTest, TheFullIntRangeDrawsWithoutOverflow) {
    const LimitsInt limits{kMin, kMax};
    Engine::Random::InitState(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(limits.Random());
    // Here max + 1 does not fit int32_t. Among 2^32 possible values 50 draws hardly ever repeat,
    // so a small set would mean the range had collapsed.
    EXPECT_GT(seen.size(), 40u);
}

TEST(LimitsFTest, AvarageIsTheMidpoint) {
    EXPECT_EQ((LimitsF{1, 2}.Avarage()), 1.5f);
    EXPECT_EQ((LimitsF{-3, 0}.Avarage()), -1.5f);
    EXPECT_EQ((LimitsF{0.5f, 0.5f}.Avarage()), 0.5f);
}

TEST(LimitsFTest, InLimmitsIncludesBothEnds) {
    struct Case {
        LimitsF limits;
        float value;
        bool expected;
    };
    // NaN compares false with both ends, so it has to count as outside; a check written as "not
    // below min and not above max" would let it in.
    const Case cases[] = {
        {{1, 2}, 1, true},       {{1, 2}, 2, true},       {{1, 2}, 1.5f, true},
        {{1, 2}, 0.999f, false}, {{1, 2}, 2.001f, false}, {{1, 2}, std::nanf(""), false},
        {{-1, -1}, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.limits.InLimmits(c.value), c.expected)
            << c.value << " in " << c.limits.min << ".." << c.limits.max;
}

class LimitsFileTest : public testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(_folder.File("Range.json")) << text; }

    // Declared before _resources, which is built from its path; members are constructed in this
    // order.
    Testing::TempFolder _folder;
    Engine::Resources _resources{_folder.Path()};
};

TEST_F(LimitsFileTest, RangesAreReadFromFilesByFieldName) {
    Write(R"({"min": -4, "max": 9})");
    LimitsInt whole;
    _resources.LoadConfig("Range", whole);
    EXPECT_EQ(whole.min, -4);
    EXPECT_EQ(whole.max, 9);

    // Overwrites the file loaded above, so the second load must read the disk again. The whole
    // number 3 is accepted for a float field.
    Write(R"({"min": 0.25, "max": 3})");
    LimitsF real;
    _resources.LoadConfig("Range", real);
    EXPECT_EQ(real.min, 0.25f);
    EXPECT_EQ(real.max, 3.0f);
}

TEST_F(LimitsFileTest, AFractionInAWholeNumberRangeNamesTheField) {
    Write(R"({"min": 0.5, "max": 3})");
    LimitsInt whole;
    try {
        _resources.LoadConfig("Range", whole);
        // Reached only if 0.5 was accepted for a whole number, for example by cutting it to 0.
        FAIL() << "expected a LoadError";
    } catch (const Engine::LoadError& error) {
        EXPECT_NE(std::string(error.what()).find("Range.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'min'"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace BaseModule::Extensions
