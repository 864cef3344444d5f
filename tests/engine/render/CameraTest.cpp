/*
 * Checks which objects a camera draws and with what material, and where its viewport and world
 * points land in pixels. The tests of the look go through LookFor, which gives an empty result for
 * an object to be skipped and otherwise names the material and whether it was replaced. The tests
 * of placement compare ScreenRect, Projection and a bare ViewProjection with pixel numbers worked
 * out by hand. The screen size is shared state in Input, so it has to be set before a camera is
 * measured.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

// To be drawn at all, an object needs a value of its own for the tag. A look that has a value too
// asks for the same one, so "Bag" against "Item" gives an empty result.
TEST(CameraTest, ReplacementLookFollowsTheShaderTags) {
    struct Case {
        const char* name;
        const char* lookValue;    // the look's own value for the tag ("" none)
        const char* objectValue;  // the object's material's value ("" none); nullptr: no material
        bool drawn;
    };
    const Case cases[] = {
        {"tagged object, look without a value", "", "Item", true},
        {"tagged object, look with the same value", "Item", "Item", true},
        {"tagged object, look with another value", "Bag", "Item", false},
        {"object without the tag", "", "", false},
        {"object without a material", "", nullptr, false},
    };
    for (const Case& c : cases) {
        Camera camera;
        auto look = std::make_shared<Material>("Look");
        if (*c.lookValue)
            look->SetShaderTag("XRay", c.lookValue);
        camera.SetReplacementShader(look, "XRay");
        Material object;
        if (c.objectValue && *c.objectValue)
            object.SetShaderTag("XRay", c.objectValue);
        // This tag is there in each case, so the untagged object would be drawn if a tag of
        // another name could count.
        object.SetShaderTag("Other", "Item");
        std::optional<DrawLook> result = camera.LookFor(c.objectValue ? &object : nullptr, 0);
        EXPECT_EQ(result.has_value(), c.drawn) << c.name;
        if (result) {
            EXPECT_TRUE(result->replaced) << c.name;
            EXPECT_EQ(result->material, look.get()) << c.name;
        }
    }
}

TEST(CameraTest, WithoutReplacementObjectsKeepTheirOwnMaterial) {
    Camera camera;
    Material own;
    std::optional<DrawLook> look = camera.LookFor(&own, 0);
    ASSERT_TRUE(look);
    EXPECT_FALSE(look->replaced);
    EXPECT_EQ(look->material, &own);
    // A missing material hides nothing while no look is replaced, and a new camera's mask lets
    // layer 31 through.
    EXPECT_TRUE(camera.LookFor(nullptr, 31));
}

TEST(CameraTest, CullingMaskHasOneBitPerLayer) {
    Camera camera;
    camera.cullingMask = (1 << 0) | (1 << 31);
    EXPECT_TRUE(camera.LookFor(nullptr, 0));
    EXPECT_TRUE(camera.LookFor(nullptr, 31));
    EXPECT_FALSE(camera.LookFor(nullptr, 1));
    // Layers run from 0 to 31. A shift of a 32-bit value by -1 or 32 is undefined in C++, so
    // layers outside the range must come out as not drawn without reaching the shift.
    EXPECT_FALSE(camera.LookFor(nullptr, -1));
    EXPECT_FALSE(camera.LookFor(nullptr, 32));
}

// The viewport is a share of the screen: 0.75 and 0.25 of 1920 give 1440 and 480, and of 2520 give
// 1890 and 630. When fixed, the height stays 480 and the nearer edge holds: the top panel starts
// at 2520 - 480 = 2040, the low one stays at 192 and not at 252.
TEST(CameraTest, AFixedHeightViewportKeepsItsSizeAndEdgeOnATallerScreen) {
    struct Case {
        const char* name;
        Rect viewport;
        bool fixed;
        Rect onTheDesign;
        Rect onTheTallest;
    };
    const Case cases[] = {
        {"a panel at the top grows with the screen",
         {0, 0.75f, 1, 0.25f},
         false,
         {0, 1440, 1080, 480},
         {0, 1890, 1080, 630}},
        {"a fixed panel at the top keeps its height at the top",
         {0, 0.75f, 1, 0.25f},
         true,
         {0, 1440, 1080, 480},
         {0, 2040, 1080, 480}},
        {"a fixed panel near the bottom keeps its distance from the bottom",
         {0, 0.1f, 1, 0.25f},
         true,
         {0, 192, 1080, 480},
         {0, 192, 1080, 480}},
    };
    Scene scene;
    GameObject* object = scene.CreateObject("Camera");
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 0.8f;
    for (const Case& c : cases) {
        camera->viewport = c.viewport;
        camera->fixedViewportHeight = c.fixed;
        for (auto [height, expected] : {std::pair{1920, c.onTheDesign}, std::pair{2520, c.onTheTallest}}) {
            Input::SetScreenSize(1080, height);
            EXPECT_EQ(camera->ScreenRect(), expected) << c.name << " at " << height;
            // Half the viewport's design height is orthographicSize: a fixed panel shows the same world.
            float top = camera->Projection().WorldToScreen({0, 0.8f, 0}).y;
            // The panel that grows keeps its scale and shows more world, so the point 0.8 above
            // the centre stays 240 pixels up: 1890 + 315 + 240 = 2445, which is 75 below the
            // panel's top at 2520.
            float expectedTop =
                c.fixed || height == 1920 ? expected.YMax() : expected.YMax() - (630 - 480) / 2.0f;
            EXPECT_NEAR(top, expectedTop, 0.5f) << c.name << " at " << height;
        }
    }
    // The size outlives this test, so the design size is put back for whatever runs next in the
    // process.
    Input::SetScreenSize(1080, 1920);
}

TEST(ViewProjectionTest, MapsWorldPointsToTheViewport) {
    struct Case {
        const char* name;
        Vector3 cameraPosition;
        float zDegrees;
        Rect viewport;
        Vector3 world;
        Vector2 screen;
    };
    const Case cases[] = {
        {"camera position lands on the viewport centre",
         {3, -2, -10},
         0,
         {0, 0, 1080, 1920},
         {3, -2, 0},
         {540, 960}},
        {"one unit is a hundredth of the height over twice the size",
         {0, 0, 0},
         0,
         {0, 0, 1080, 1920},
         {1, 2, 5},
         {640, 1160}},
        {"a smaller viewport keeps its own centre", {0, 0, 0}, 0, {540, 0, 540, 960}, {-1, 0, 0}, {710, 480}},
        {"a camera turned a quarter left sees the world turned right",
         {0, 0, 0},
         90,
         {0, 0, 1080, 1920},
         {0, 1, 0},
         {640, 960}},
    };
    for (const Case& c : cases) {
        // The size is half the height in world units: 1920 / 200 = 9.6, so 19.2 units fill 1920
        // pixels.
        float size = c.viewport.height / 200;  // 100 pixels per unit
        ViewProjection view(c.cameraPosition, Quaternion::Euler({0, 0, c.zDegrees}), size, c.viewport);
        Vector2 screen = view.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3) << c.name;
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3) << c.name;
        // Only x and y are compared on the way back, since a screen point carries no depth.
        Vector3 back = view.ScreenToWorld(screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.world.y, 1e-3) << c.name;
    }
}

}  // namespace
}  // namespace Engine
