#include "engine/backends/web/SafeAreaInsets.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The page's insets in CSS pixels become logical ones; where the screen letterboxes, the bars already
// keep part of an inset clear, so only what reaches into the logical screen counts.
TEST(SafeAreaInsetsTest, CssInsetsBecomeWhatTheyCoverOfTheLogicalScreen) {
    struct Case {
        const char* name;
        int outputWidth, outputHeight;
        float pixelRatio;
        ScreenInsets css;
        ScreenInsets expected;
    };
    const Case cases[] = {
        // 390 x 844 points drawn at 2: 780 x 1688 pixels, 1080 x 2337 logical (1080 / 390 a point).
        {"a notch and a home bar on a phone filled edge to edge",
         780,
         1688,
         2,
         {.top = 47, .bottom = 34},
         {.top = 47 * 1080 / 390.0f, .bottom = 34 * 1080 / 390.0f}},
        {"no insets", 780, 1688, 2, {}, {}},
        // 1000 x 1500 is squarer than 9:16: 1080 x 1920 at 0.78125, with bars of 78 pixels at the sides.
        {"a side inset inside the bar beside a letterboxed screen covers nothing",
         1000,
         1500,
         1,
         {.top = 10, .left = 30, .right = 100},
         {.top = 10 / 0.78125f, .right = (100 - 78.125f) / 0.78125f}},
    };
    for (const Case& c : cases) {
        int height = ScreenFit::LogicalHeightFor(c.outputWidth, c.outputHeight);
        Input::SetScreenSize(ScreenFit::kLogicalWidth, height);
        ScreenFit fit(c.outputWidth, c.outputHeight, ScreenFit::kLogicalWidth, height);
        ScreenInsets insets = LogicalSafeInsets(fit, c.pixelRatio, c.css);
        EXPECT_NEAR(insets.top, c.expected.top, 0.5f) << c.name;
        EXPECT_NEAR(insets.bottom, c.expected.bottom, 0.5f) << c.name;
        EXPECT_NEAR(insets.left, c.expected.left, 0.5f) << c.name;
        EXPECT_NEAR(insets.right, c.expected.right, 0.5f) << c.name;
    }
    Input::SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace Engine
