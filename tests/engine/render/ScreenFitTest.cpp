#include "engine/render/ScreenFit.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(ScreenFitTest, LetterboxesTheLogicalScreenInAnyOutput) {
    struct Case {
        const char* name;
        int outputWidth, outputHeight;
        float scale;
        Vector2 bottomLeft;  // where logical (0, 0) lands, in output pixels from the top left
    };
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
    Rect top = fit.ToOutputRect({0, 1600, 1080, 320});
    EXPECT_FLOAT_EQ(top.y, 0);
    EXPECT_FLOAT_EQ(top.height, 100);
}

}  // namespace
}  // namespace Engine
