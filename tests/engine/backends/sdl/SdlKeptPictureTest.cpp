// A frame drawn over the kept picture, only where something changed, must be the frame drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ImageLoader.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/FixedElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CHECKPOINT_FIXTURES_DIR) / "render";

// Output pixels as read back from the renderer, width * height of them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

/// How many pixels differ between two pictures of one size.
int Differences(const Picture& a, const Picture& b) {
    // Alpha is left out of the comparison. The loop runs over a's pixels and indexes b with the
    // same i, so b must be at least as large; callers compare sizes first.
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g ||
                 a.pixels[i].b != b.pixels[i].b;
    return count;
}

// The change captures the fixture by reference and edits its live scene, so it must run while the
// test's fixture exists.
struct Case {
    const char* name;
    std::function<void()> change;
};

/// A world sprite, a flat element, a label and a masked view with a picture inside, on SDL's
/// offscreen driver at half the logical size.
class SdlKeptPictureTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built. The backend is a member and opens its window during
    // construction, so setting the driver in the constructor's body would be too late.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    SdlKeptPictureTest() {
        Input::SetScreenSize(1080, 1920);
        GameObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        // Half the view's height in world units: 19.2 units over 1920 logical pixels make 100
        // pixels a unit.
        camera->orthographicSize = 9.6f;
        LoadedImage image = backend.Images()->Load(kFixtures / "TwoTone.svg");
        sprite = scene.CreateObject("Sprite");
        sprite->GetTransform().SetLocalPosition({-2, 3, 0});
        auto* drawn = sprite->AddComponent<SpriteRenderer>();
        // Multiplying by the pixels per design pixel keeps the sprite's size in the world the same
        // when the art is rasterised finer.
        drawn->sprite = Sprite::Create(image.texture, {0.5f, 0.5f}, 100 * image.pixelsPerDesignPixel);

        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        panel = Testing::FixedElement(*canvas, "Panel", {100, 300, 400, 300});
        // Partly transparent, so redrawing it over its own old pixels would blend twice and come
        // out different; what lies beneath has to be drawn again first.
        panel->AddComponent<Image>()->color = {0.2f, 0.6f, 0.9f, 0.8f};
        label = Testing::FixedElement(*canvas, "Label", {0, 1000, 1080, 200})->AddComponent<Text>();
        label->text = "DAY 1";
        label->fontSize = 90;
        label->color = {1, 1, 0, 1};
        GameObject* view = Testing::FixedElement(*canvas, "View", {600, 200, 300, 300});
        view->AddComponent<RectMask>();
        // Starts 100 to the left of the view and is 200 wide, so its left half is clipped by the
        // mask from the start.
        inside = Testing::FixedElement(*view, "Inside", {-100, 50, 200, 200});
        inside->AddComponent<Image>()->color = {1, 0.5f, 0, 1};
    }

    Picture Draw() {
        // The draw list is built anew for each frame, which is how changes made to the scene reach
        // the renderer.
        backend.GetRenderer().Draw(system.Build());
        Picture picture;
        EXPECT_EQ(backend.GetRenderer().ReadOutput(picture.width, picture.height, picture.pixels), "");
        return picture;
    }

    /// Runs each change, then checks the frame drawn over the kept picture against the one drawn whole.
    template <class Cases>
    void ExpectEachDrawnAsWhole(const Cases& cases) {
        // Gives the renderer a shown frame to keep, so that already the first change is drawn over
        // something.
        Draw();
        for (const auto& c : cases) {
            c.change();
            Picture kept = Draw();
            // Without this the second Draw would again start from the kept picture and the
            // comparison would prove nothing. The whole frame it leads to is also the base for the
            // next change, so an error in one case does not carry into the next.
            backend.GetRenderer().ForgetShownFrame();
            Picture whole = Draw();
            // Must hold before Differences, which indexes both pictures alike.
            ASSERT_EQ(kept.pixels.size(), whole.pixels.size());
            EXPECT_EQ(Differences(kept, whole), 0) << c.name;
        }
    }

    // Members are built in this order and destroyed in reverse: the system refers to the scene, so
    // it comes after it, and the scene is gone before the backend that loaded its images.
    SdlBackend backend{SdlBackendOptions{540, 960}};
    Scene scene;
    RenderSystem system{scene};
    GameObject* sprite = nullptr;
    GameObject* panel = nullptr;
    Text* label = nullptr;
    GameObject* inside = nullptr;
};

TEST_F(SdlKeptPictureTest, WhatChangedIsDrawnAgainAndTheFrameIsTheOneDrawnWhole) {
    // The changes add up, since nothing is reset between cases: the panel that comes back is the
    // one hidden just before, and the sprite turns at the place it moved to.
    const Case cases[] = {
        {"a sprite moves",
         [&] {
             sprite->GetTransform().SetLocalPosition({1.5f, 2.2f, 0});
         }},
        {"a sprite turns",
         [&] {
             sprite->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 30}));
         }},
        {"a label's text changes", [&] { label->text = "DAY 12"; }},
        {"an element goes", [&] { panel->SetActive(false); }},
        {"an element comes back", [&] { panel->SetActive(true); }},
        {"a picture slides inside its mask",
         [&] {
             inside->GetComponent<RectLayout>()->anchoredPosition = {150, 60};
         }},
        {"a half-transparent element changes colour",
         [&] {
             panel->GetComponent<Image>()->color = {0.9f, 0.1f, 0.1f, 0.5f};
         }},
        {"several things at once",
         [&] {
             sprite->GetTransform().SetLocalPosition({-3, -4, 0});
             label->text = "ДЕНЬ 3";
             panel->SetActive(false);
         }},
    };
    ExpectEachDrawnAsWhole(cases);
}

TEST_F(SdlKeptPictureTest, BehindAnOpaqueFullScreenBackgroundTheChangesAreFoundAmongTheCommandsLeft) {
    // What the background hides is left out of the list's passes but not of its commands.
    GameObject* canvas = scene.CreateObject("Backdrop");
    // The order of -1 puts this canvas behind the fixture's own, so the panel, the label and the
    // view stay visible over it.
    canvas->AddComponent<Canvas>()->sortingOrder = -1;
    // It covers the full 1080x1920 logical screen with alpha 1, and both are needed for it to hide
    // what is behind.
    Testing::FixedElement(*canvas, "Fill", {0, 0, 1080, 1920})->AddComponent<Image>()->color = {0.2f, 0.3f,
                                                                                                0.4f, 1};
    const Case cases[] = {
        {"an element appears",
         [&] {
             // The element stays active and in place; its colour goes from orange to green.
             inside->GetComponent<Image>()->color = {0, 1, 0, 1};
         }},
        {"a label's text changes", [&] { label->text = "DAY 2"; }},
        {"an element goes", [&] { panel->SetActive(false); }},
        {"it comes back", [&] { panel->SetActive(true); }},
    };
    ExpectEachDrawnAsWhole(cases);
}

TEST_F(SdlKeptPictureTest, AFrameThatChangesNothingLeavesThePictureAsItWas) {
    Picture first = Draw();
    Picture again = Draw();
    EXPECT_EQ(Differences(first, again), 0);
    // After a resize the whole frame is drawn at the new size.
    backend.Resize(300, 600);
    Picture resized = Draw();
    backend.GetRenderer().ForgetShownFrame();
    Picture whole = Draw();
    EXPECT_EQ(resized.width, whole.width);
    EXPECT_EQ(Differences(resized, whole), 0);
}

}  // namespace
}  // namespace Engine
