/*
 * Renders small scenes through the SDL backend and reads pixels back to check what was drawn and
 * where. A test builds objects in the fixture's scene, Draw turns the scene into a draw list and
 * renders it, and At or ExpectSpots then sample the result. Positions are logical pixels with y
 * up, whatever the output size, so the expected places stay the same after a resize. A change to
 * the scene shows only after another Draw.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "engine/assets/ImageLoader.h"
#include "engine/backends/sdl/PngCodec.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/FixedElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CHECKPOINT_FIXTURES_DIR) / "render";
// 0.125 * 255 is about 32, hence the 32, 32, 32 expected wherever the background shows. It is not
// black, so it can be told from the letterbox bars.
constexpr Color kBackground{0.125f, 0.125f, 0.125f, 1};

// A few steps of difference a channel are allowed for rounding and blending. Alpha is not
// compared.
bool Near(Color32 actual, Color32 expected, int tolerance = 3) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

/// A logical position and the colour drawn there.
struct Spot {
    const char* what;
    Vector2 at;
    Color32 expected;
};

/// The window backend on SDL's offscreen driver, at half the logical size (540x960 pixels), with a
/// camera that shows 100 logical pixels per world unit and the world origin at the screen's centre.
class SdlRenderTest : public ::testing::Test {
protected:
    // The variable has to be set before the backend member is constructed, and this runs ahead of
    // the first fixture.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    SdlRenderTest() {
        Input::SetScreenSize(1080, 1920);
        GameObject* cameraObject = scene.CreateObject("Camera");
        cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        camera->backgroundColor = kBackground;
    }

    void Draw() { backend.GetRenderer().Draw(system.Build()); }
    // Positions outside the logical screen are allowed and read the bars around it.
    Color32 At(float x, float y) { return backend.GetRenderer().ReadPixel({x, y}); }
    // A wrong spot does not stop the loop, so one run reports all the spots that differ, with the
    // colour found.
    void ExpectSpots(std::span<const Spot> spots) {
        for (const Spot& spot : spots) {
            Color32 actual = At(spot.at.x, spot.at.y);
            EXPECT_TRUE(Near(actual, spot.expected)) << spot.what << ": " << Describe(actual);
        }
    }

    // Returns the component so that a test can go on to set its material or switch its object off.
    SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite, Vector3 position) {
        GameObject* object = scene.CreateObject("Sprite");
        object->GetTransform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->sprite = std::move(sprite);
        return *renderer;
    }

    // The rectangle is relative to the parent, which may be another element and not just a canvas:
    // a child at 20 in a parent at 140 lands at 160.
    GameObject* AddElement(GameObject* canvas, Rect rect) {
        return Testing::FixedElement(*canvas, "Element", rect);
    }

    // The system keeps to the scene it is given here, so the scene is declared first; destruction
    // runs the other way round and ends with the backend.
    SdlBackend backend{SdlBackendOptions{540, 960}};
    Scene scene;
    RenderSystem system{scene};
};

TEST_F(SdlRenderTest, FixtureSceneDrawsEachPartWhereItBelongs) {
    const Color32 background{32, 32, 32, 255};
    const Color32 red{255, 0, 0, 255};
    const Color32 green{0, 255, 0, 255};

    // A 200x200 SVG sprite centred three units left and five up of the origin: (240, 1460) on the screen.
    LoadedImage image = backend.Images()->Load(kFixtures / "RedSquare.svg");
    AddSprite(Sprite::Create(image.texture, {0.5f, 0.5f}, 100 * image.pixelsPerDesignPixel), {-3, 5, 0});

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    AddElement(canvas, {600, 200, 300, 200})->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* label = AddElement(canvas, {0, 800, 1080, 300})->AddComponent<Text>();
    label->text = "Привет, мир";
    label->fontSize = 100;
    label->color = {1, 1, 0, 1};

    Draw();
    // The sprite covers 140 to 340 across and 1360 to 1560 up, the rectangle 600 to 900 and 200 to
    // 400. The inner spots are 10 pixels from an edge and the outer ones 20, so a shift or a wrong
    // size of more than that shows.
    const Spot spots[] = {
        {"sprite centre", {240, 1460}, red},
        {"sprite near its bottom-left corner", {150, 1370}, red},
        {"right of the sprite", {360, 1460}, background},
        {"below the sprite", {240, 1340}, background},
        {"filled rectangle", {750, 300}, green},
        {"filled rectangle near its top-right corner", {890, 390}, green},
        {"right of the rectangle", {920, 300}, background},
        {"above the rectangle", {750, 420}, background},
    };
    ExpectSpots(spots);

    // The label: yellow glyph pixels inside its rectangle, centred, nothing of it above or below.
    int glyphPixels = 0;
    // Starting values that the first glyph pixel replaces. With no glyph at all the midpoint would
    // still come out as (1080 + 0) / 2 = 540, so the pixel count and the width are checked too.
    float left = 1080;
    float right = 0;
    // The scan reaches 100 pixels below and above the label's rectangle to catch text that strays
    // out. A step of 4 logical pixels is 2 output pixels.
    for (float y = 700; y < 1200; y += 4) {
        for (float x = 2; x < 1080; x += 4) {
            Color32 c = At(x, y);
            // Keeps strong yellow only. The red sprite lacks green, the rectangle lacks red and
            // the background is too dark, so what passes belongs to the label; faint glyph edges
            // are skipped.
            if (c.r < 160 || c.g < 160 || c.b > 100)
                continue;
            EXPECT_GE(y, 800) << "text below its rectangle at " << x;
            EXPECT_LT(y, 1100) << "text above its rectangle at " << x;
            ++glyphPixels;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    EXPECT_GT(glyphPixels, 300);
    EXPECT_NEAR((left + right) / 2, 540, 30) << "centred: " << left << " to " << right;
    EXPECT_GT(right - left, 400) << "eleven letters of 100 pixels";
}

// Editing pixels alters only the texture's own copy; Apply is what marks it for upload at the next
// Draw.
TEST_F(SdlRenderTest, ATextureIsUploadedAgainOnlyAfterApply) {
    auto texture = Texture::Create(2, 2);
    auto fill = [&](Color32 color) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                texture->SetPixel(x, y, color);
    };
    fill({0, 0, 255, 255});
    // One texture pixel per world unit: 2 units are 200 logical pixels, centred on (540, 960), the
    // point sampled below.
    AddSprite(Sprite::Create(texture, {0.5f, 0.5f}, 1), {0, 0, 0});  // two units square at the centre

    Draw();
    EXPECT_TRUE(Near(At(540, 960), {0, 0, 255, 255})) << Describe(At(540, 960));
    fill({255, 255, 0, 255});
    Draw();
    EXPECT_TRUE(Near(At(540, 960), {0, 0, 255, 255})) << "changed pixels wait for Apply";
    texture->Apply();
    Draw();
    EXPECT_TRUE(Near(At(540, 960), {255, 255, 0, 255})) << Describe(At(540, 960));
    // The second upload takes the place of the first, so the count does not grow with each Apply.
    EXPECT_EQ(backend.GetRenderer().UploadedTextureCount(), 1u);
}

TEST_F(SdlRenderTest, TheReplacementLookTintsTaggedObjectsInItsViewport) {
    auto item = std::make_shared<Material>("Item");
    // The replacement look applies to objects whose material carries the tag named in
    // SetReplacementShader, here "XRay".
    item->SetShaderTag("XRay", "Item");
    auto look = std::make_shared<Material>("XRay");
    look->color = {0.5f, 1, 1, 1};
    GameObject* xrayObject = scene.CreateObject("XRayCamera");
    xrayObject->GetTransform().SetLocalPosition({0, 0, -10});
    auto* xray = xrayObject->AddComponent<Camera>();
    // Half of 9.6 units, shown in a viewport 960 logical pixels high: again 100 pixels a unit, so
    // the item has the same size in both views.
    xray->orthographicSize = 4.8f;
    // A greater depth than the main camera's, so this view is drawn after it and over it.
    xray->depth = 1;
    xray->viewport = {0.5f, 0, 0.5f, 0.5f};  // the lower right quarter
    xray->backgroundColor = {0, 0, 0, 1};
    xray->SetReplacementShader(look, "XRay");

    LoadedImage image = backend.Images()->Load(kFixtures / "RedSquare.svg");
    AddSprite(Sprite::Create(image.texture), {0, 0, 0}).material = item;
    // Six units up is beyond the 4.8 this camera sees above the centre, so the sprite appears in
    // the main view alone.
    AddSprite(Sprite::Create(image.texture), {-1, 6, 0});  // untagged, above the X-ray view

    Draw();
    // The item spans 440 to 640 and 860 to 1060. This spot is left of 540 and above 960, the part
    // the X-ray viewport does not cover.
    EXPECT_TRUE(Near(At(500, 1000), {255, 0, 0, 255})) << "the main camera draws the item as it is";
    // The viewport runs from 540 to 1080 across and 0 to 960 up, with its centre at (810, 480),
    // where the item's world origin falls. Red 255 times 0.5 gives 128.
    EXPECT_TRUE(Near(At(810, 480), {128, 0, 0, 255})) << "the X-ray camera draws it with the look's colour";
    EXPECT_TRUE(Near(At(1000, 100), {0, 0, 0, 255})) << "the X-ray viewport's own background";
    EXPECT_TRUE(Near(At(440, 1560), {255, 0, 0, 255})) << "the untagged sprite in the main view";
}

TEST_F(SdlRenderTest, ResizingKeepsTheLogicalScreenLetterboxedAtTheNewPixelSize) {
    backend.Resize(800, 600);
    InputQueue input;
    backend.Poll(input);
    Draw();
    const ScreenFit& fit = backend.GetRenderer().Fit();
    EXPECT_EQ(fit.OutputWidth(), 800);
    EXPECT_EQ(fit.OutputHeight(), 600);
    // The smaller of 800 / 1080 and 600 / 1920 = 0.3125, so height decides. The logical screen is
    // 337.5 pixels wide, which leaves bars of 231.25 pixels, or 740 logical pixels, on either
    // side.
    EXPECT_FLOAT_EQ(fit.Scale(), 0.3125f);
    EXPECT_TRUE(Near(At(540, 960), {32, 32, 32, 255}));
    EXPECT_TRUE(Near(At(-60, 960), {0, 0, 0, 255})) << "the bar left of the logical screen";
    EXPECT_TRUE(Near(At(1140, 960), {0, 0, 0, 255})) << "the bar right of it";
}

TEST_F(SdlRenderTest, AScrollViewShowsItsContentOnlyInsideItsMaskedViewport) {
    const Color32 background{32, 32, 32, 255};
    const Color32 card{0x35, 0x50, 0x6b, 255};
    const Color32 item{255, 204, 0, 255};
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // A toggle, on: its box and the check mark inside it.
    GameObject* toggleObject = AddElement(canvas, {140, 1500, 120, 120});
    toggleObject->AddComponent<Image>()->color = {1, 1, 1, 1};
    GameObject* mark = AddElement(toggleObject, {20, 20, 80, 80});
    mark->AddComponent<Image>()->color = {0, 0.6f, 0, 1};
    // The object is off while the toggle is added and set up, so that it becomes active with its
    // graphic and state already in place.
    toggleObject->SetActive(false);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    toggle->graphic = mark->GetComponent<Image>();
    toggle->isOn = true;
    toggleObject->SetActive(true);
    // A 600-wide view over a row of five 200-wide items, scrolled half way.
    GameObject* view = AddElement(canvas, {240, 600, 600, 400});
    // The bytes are divided by 255 so that the colour drawn matches the `card` value expected
    // below.
    view->AddComponent<Image>()->color = {card.r / 255.0f, card.g / 255.0f, card.b / 255.0f, 1};
    view->AddComponent<RectMask>();
    // Five items at steps of 280 make 1400. The view is 600 wide, so 800 can be scrolled and half
    // of that is 400.
    GameObject* content = AddElement(view, {0, 0, 1400, 400});
    for (int i = 0; i < 5; ++i)
        AddElement(content, {20.0f + 280.0f * static_cast<float>(i), 100, 200, 200})
            ->AddComponent<Image>()
            ->color = {1, 0.8f, 0, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectLayout>();
    // The content has to be assigned and sized before this, since the distance to move comes from
    // its width and the view's.
    scroll->SetHorizontalNormalizedPosition(0.5f);  // content moved 400 left: items at -380, -100, 180, ...

    Draw();
    // After the scroll the items start at -380, -100, 180, 460 and 740 in the view. The one at 180
    // has its middle at 280; 400 falls in the gap from 380 to 460. The one at -100 reaches from
    // 140 to 340 on the screen and the one at 460 from 700 to 900, so without the mask they would
    // cover 200 and 880.
    const Spot spots[] = {
        {"the check mark", {200, 1560}, {0, 153, 0, 255}},
        {"an item inside the view", {240 + 280, 800}, item},
        {"the view between items", {240 + 400, 800}, card},
        {"an item's part left of the view is clipped", {200, 800}, background},
        {"an item's part right of the view is clipped", {880, 800}, background},
    };
    ExpectSpots(spots);
    // With the variable set, the frame is also saved to that path for looking at; an empty return
    // means it was written.
    if (const char* path = std::getenv("CHECKPOINT_SCREENSHOT")) {
        EXPECT_EQ(backend.GetRenderer().SaveScreenshot(path), "");
    }
}

TEST_F(SdlRenderTest, VectorArtIsDecodedWhenDrawnAtTheSizeItIsDrawnAndAgainAfterAResize) {
    // 4x4 design pixels, red above blue; one world unit per design pixel: 400 logical pixels a side,
    // 200 output pixels at half size.
    LoadedImage image = backend.Images()->Load(kFixtures / "TwoTone.svg");
    ASSERT_NE(image.texture->Source(), nullptr) << "loading only measures the file";
    AddSprite(Sprite::Create(image.texture, {0.5f, 0.5f}, 1), {0, 0, 0});
    SpriteRenderer& hidden =
        AddSprite(Sprite::Create(backend.Images()->Load(kFixtures / "RedSquare.svg").texture), {0, 0, 0});
    // Its art is loaded like the other's but the object is off, so it must not add to the uploaded
    // textures counted below.
    hidden.Owner().SetActive(false);

    Draw();
    // The size follows the output, not the file: 4 units are 400 logical pixels, and at scale 0.5
    // that makes 200.
    EXPECT_EQ(backend.GetRenderer().UploadedSize(*image.texture), (std::pair{200, 200}));
    EXPECT_EQ(backend.GetRenderer().UploadedTextureCount(), 1u) << "what is not drawn is not decoded";
    EXPECT_TRUE(Near(At(540, 1100), {255, 0, 0, 255})) << Describe(At(540, 1100));
    EXPECT_TRUE(Near(At(540, 820), {0, 0, 255, 255})) << Describe(At(540, 820));

    // The scale halves to 0.25, so 400 logical pixels need 100 output pixels. The art is decoded
    // again at that size instead of shrinking the old upload, while the logical spots stay as they
    // were.
    backend.Resize(270, 480);
    InputQueue input;
    backend.Poll(input);
    Draw();
    EXPECT_EQ(backend.GetRenderer().UploadedSize(*image.texture), (std::pair{100, 100}));
    EXPECT_TRUE(Near(At(540, 1100), {255, 0, 0, 255})) << Describe(At(540, 1100));
}

TEST_F(SdlRenderTest, AnImageThatCannotBeDecodedIsOneErrorLineNamingItAndIsNotDrawn) {
    // A PNG whose header is whole (so loading measures it) and whose pixels are cut off.
    ::Testing::TempFolder folder;
    std::string file = folder.File("Cut.png");
    ASSERT_EQ(PngCodec::Write(file, 64, 64, std::vector<Color32>(64 * 64)), "");
    // The signature takes 8 bytes and the header chunk 25, so 40 keeps those 33 and cuts off in
    // the chunk that follows.
    std::filesystem::resize_file(file, 40);

    LoadedImage image = backend.Images()->Load(file);
    // 64 / 0.2 = 320 units a side, far larger than the camera's view, so the background at the
    // centre means the sprite was left out.
    AddSprite(Sprite::Create(image.texture, {0.5f, 0.5f}, 0.2f), {0, 0, 0});
    // Starts after loading, so the line counted below comes from drawing. The second Draw shows
    // that the failure is remembered and not reported again.
    LogCapture log;
    Draw();
    Draw();
    ASSERT_EQ(log.Lines().size(), 1u) << "not one line a frame";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(file), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(Near(At(540, 960), {32, 32, 32, 255})) << "the background shows: " << Describe(At(540, 960));
}

}  // namespace
}  // namespace Engine
