/*
 * Checks how rectangles to be redrawn are gathered into a short list of whole-pixel ones. Region
 * adds them in order and returns what is left after merging.
 */
#include "engine/render/RedrawRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

std::vector<Rect> Region(const std::vector<Rect>& added) {
    RedrawRegion region;
    for (const Rect& rect : added)
        region.Add(rect);
    return {region.Rects().begin(), region.Rects().end()};
}

TEST(RedrawRegionTest, RectanglesThatOverlapOrTouchInLineBecomeOneAndOthersStayApart) {
    struct Case {
        const char* name;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    };
    // Widening rounds outwards: 10.5 to 15.5 becomes 10 to 16. In the last case the rectangle from
    // 8 to 32 joins both others, so merging has to go on after the first match.
    const Case cases[] = {
        {"one, widened to whole pixels", {{10.5f, 20.2f, 5, 5}}, {{10, 20, 6, 6}}},
        {"an empty one adds nothing", {{10, 20, 0, 5}, {1, 1, 2, -3}}, {}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"near but apart", {{0, 0, 10, 10}, {12, 0, 10, 10}}, {{0, 0, 10, 10}, {12, 0, 10, 10}}},
        {"a merge that reaches a third", {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 4}}, {{0, 0, 40, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Region(c.added), c.expected) << c.name;
}

TEST(RedrawRegionTest, PastTheMostRectanglesAllBecomeTheirCommonBounds) {
    std::vector<Rect> added;
    // One more than the limit, with gaps of 10 so that none merge by themselves. The last ends at
    // kMostRects * 20 + 10, the width of the common bounds.
    for (size_t i = 0; i <= RedrawRegion::kMostRects; ++i)
        added.push_back({static_cast<float>(i) * 20, 0, 10, 10});
    EXPECT_EQ(Region(added),
              (std::vector<Rect>{{0, 0, static_cast<float>(RedrawRegion::kMostRects) * 20 + 10, 10}}));
}

}  // namespace
}  // namespace Engine
