/*
 * Checks how a logical screen with its origin at the bottom left is scaled and centred in an
 * output whose origin is at the top left. One uniform scale is used, and what it leaves over
 * becomes equal bars on two sides. The last test joins the choice of a logical height to the fit
 * made with it.
 */
#include "engine/render/ScreenFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(ScreenFitTest, LetterboxesTheLogicalScreenInAnyOutput) {
    struct Case {
        const char* name;
        int outputWidth, outputHeight;
        float scale;
        Vector2 bottomLeft;  // where logical (0, 0) lands, in output pixels from the top left
    };
    // The smaller ratio wins. For 800 by 600 that is 600 / 1920 = 0.3125, so the picture is 337.5
    // wide and each bar is (800 - 337.5) / 2 = 231.25.
    const Case cases[] = {
        {"same shape, half size", 540, 960, 0.5f, {0, 960}},
        {"wider: bars left and right", 800, 600, 0.3125f, {231.25f, 600}},
        {"taller: bars above and below", 1080, 2400, 1, {0, 2160}},
        {"high density, twice the logical size", 2160, 3840, 2, {0, 3840}},
    };
    for (const Case& c : cases) {
        ScreenFit fit(c.outputWidth, c.outputHeight, 1080, 1920);
        EXPECT_FLOAT_EQ(fit.Scale(), c.scale) << c.name;
        Vector2 corner = fit.ToOutput({0, 0});
        EXPECT_FLOAT_EQ(corner.x, c.bottomLeft.x) << c.name;
        EXPECT_FLOAT_EQ(corner.y, c.bottomLeft.y) << c.name;
        Vector2 back = fit.ToLogical(fit.ToOutput({270, 1500}));
        EXPECT_NEAR(back.x, 270, 1e-3) << c.name;
        EXPECT_NEAR(back.y, 1500, 1e-3) << c.name;
    }
}

TEST(ScreenFitTest, LogicalRectanglesBecomeOutputRectanglesFromTheirTopLeft) {
    ScreenFit fit(800, 600, 1080, 1920);
    Rect area = fit.ToOutputRect({0, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(area.x, 231.25f);
    EXPECT_FLOAT_EQ(area.y, 0);
    EXPECT_FLOAT_EQ(area.width, 337.5f);
    EXPECT_FLOAT_EQ(area.height, 600);
    // Logical y runs from 1600 to 1920, the top of the screen, so the output rectangle starts at 0
    // and is 320 * 0.3125 = 100 high.
    Rect top = fit.ToOutputRect({0, 1600, 1080, 320});
    EXPECT_FLOAT_EQ(top.y, 0);
    EXPECT_FLOAT_EQ(top.height, 100);
}

TEST(ScreenFitTest, TheLogicalHeightFollowsThePortraitShapeAndFillsItWithinRange) {
    struct Case {
        const char* name;
        int outputWidth, outputHeight;
        int logicalHeight;
        bool filled;  // the logical screen covers the whole output: no bars
    };
    // The height is 1080 * output height / output width, rounded and kept within 1920 to 2520:
    // 1830 * 1080 / 824 = 2398.5 gives 2399, while 1000 by 3000 would need 3240 and gets 2520.
    const Case cases[] = {
        {"9:16, the design's shape", 540, 960, 1920, true},
        {"a 390 x 844 phone at 2x", 780, 1688, 2337, true},
        {"a 412 x 915 phone at 2x", 824, 1830, 2399, true},
        {"9:21, the tallest filled", 1080, 2520, 2520, true},
        {"taller than 9:21: bars above and below", 1000, 3000, 2520, false},
        {"squarer than 9:16, landscape: bars at the sides", 800, 600, 1920, false},
        {"an empty output", 0, 0, 1920, false},
    };
    for (const Case& c : cases) {
        int height = ScreenFit::LogicalHeightFor(c.outputWidth, c.outputHeight);
        EXPECT_EQ(height, c.logicalHeight) << c.name;
        ScreenFit fit(c.outputWidth, c.outputHeight, ScreenFit::kLogicalWidth, height);
        Rect area = fit.ToOutputRect({0, 0, static_cast<float>(ScreenFit::kLogicalWidth), static_cast<float>(height)});
        // Rounding the height can leave a sliver, so half a pixel is allowed. The width test keeps
        // an empty output from counting as filled by an empty area.
        bool filled = c.outputWidth > 0 && std::abs(area.x) < 0.5f && std::abs(area.y) < 0.5f &&
                      std::abs(area.width - c.outputWidth) < 0.5f && std::abs(area.height - c.outputHeight) < 0.5f;
        EXPECT_EQ(filled, c.filled) << c.name;
    }
}

}  // namespace
}  // namespace Engine
