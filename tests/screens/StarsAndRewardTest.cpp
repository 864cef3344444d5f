// The star rule and the day's reward, as tables of cases.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "screens/GameWindow.h"
#include "screens/ResultWindow.h"

namespace Checkpoint::Windows {
namespace {

// The thresholds are 25, 50 and 100 percent for one, two and three stars, and each is tried on
// both sides: 24 gives none and 25 gives one, 99 still gives two and 100 gives three.
TEST(StarRuleTest, ThePercentReachedSetsTheStarsAndBelowAQuarterKeepsThem) {
    struct Case {
        int32_t percent;
        int32_t current;
        int32_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {24, 0, 0},
        {25, 0, 1},
        {49, 0, 1},
        {50, 1, 2},
        {99, 1, 2},
        {100, 2, 3},
        {20, 0, 0},
        {33, 0, 1},
        {66, 1, 2},
        {75, 2, 2},
        // Below a quarter the stars earned stay: the bar never falls, but the rule must not zero them.
        {10, 2, 2},
        {101, 3, 3},
        {-1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameWindow::StarsForPercent(c.percent, c.current), c.expected)
            << c.percent << "% with " << c.current << " stars";
}

// The reward is min plus stars thirds of the range, with the fraction dropped: for 5 to 10, one
// star is 5 + 5/3 = 6.67, so 6, and two stars are 8.33, so 8. Rounding to nearest would give 7 for
// the first.
TEST(ResultRewardTest, StarsShareTheRangeInSinglePrecisionTruncated) {
    struct Case {
        int32_t min;
        int32_t max;
        std::vector<int32_t> byStars;  // 0, 1, 2 and 3 stars
    };
    const Case cases[] = {
        {10, 20, {10, 13, 16, 20}}, {30, 60, {30, 40, 50, 60}}, {0, 100, {0, 33, 66, 100}},
        {5, 10, {5, 6, 8, 10}},     {20, 60, {20, 33, 46, 60}}, {7, 7, {7, 7, 7, 7}},
    };
    for (const Case& c : cases)
        for (int32_t stars = 0; stars <= 3; ++stars)
            EXPECT_EQ(ResultWindow::Reward(stars, {c.min, c.max}), c.byStars[static_cast<size_t>(stars)])
                << c.min << "-" << c.max << " with " << stars << " stars";
}

// The largest int32_t, 2147483647, becomes 2147483648 as a float, one more than the type holds, so
// the result has to be limited to the range.
TEST(ResultRewardTest, FarApartEndsNeitherWrapNorLeaveTheRange) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(ResultWindow::Reward(0, {0, kMax}), 0);
    EXPECT_EQ(ResultWindow::Reward(3, {0, kMax}), kMax) << "single precision rounds max up past the range";
    EXPECT_EQ(ResultWindow::Reward(0, {kMin, kMax}), kMin);
    EXPECT_EQ(ResultWindow::Reward(3, {kMin, kMax}), kMax);
    // The width of this range, 4294967295, does not fit int32_t either. A third of it above the
    // minimum is about -715827883, hence a negative value well clear of kMin.
    int32_t middle = ResultWindow::Reward(1, {kMin, kMax});
    EXPECT_LT(middle, 0);
    EXPECT_GT(middle, kMin);
}

}  // namespace
}  // namespace Checkpoint::Windows
