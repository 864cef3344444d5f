/*
 * Checks what a canvas writes into a draw list: which commands, in what order, and with which
 * vertices, text runs and clips. Each test builds elements under one canvas the size of the
 * screen, so layout units equal pixels and expected positions can be read straight from the
 * rectangles. It then calls Draw directly, with no frame loop, and inspects the commands. Draw
 * appends to the list it is given, so a test that draws more than once needs a new list and must
 * remove the earlier elements.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/support/FixedElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Holds a scene with one canvas and a list whose pass is already open, so a test only adds
// elements and draws.
class CanvasDrawTest : public ::testing::Test {
protected:
    CanvasDrawTest() {
        Input::SetScreenSize(1080, 1920);
        root = scene.CreateObject("Canvas");
        canvas = root->AddComponent<Canvas>();
        // The pass covers the same 1080×1920 area as the screen and has to be open before a canvas
        // draws into the list.
        list.BeginPass({}, {0, 0, 1080, 1920}, std::nullopt);
    }

    /// An element with a fixed rectangle from its bottom-left corner.
    GameObject* Element(const char* name, Rect rect, GameObject* parent = nullptr) {
        return Testing::FixedElement(parent ? *parent : *root, name, rect);
    }

    Scene scene;
    GameObject* root;
    Canvas* canvas;
    DrawList list;
};

TEST_F(CanvasDrawTest, AnImageWithoutASpriteIsAFilledRectangle) {
    auto* image = Element("Panel", {100, 200, 300, 400})->AddComponent<Image>();
    image->color = {0, 1, 0, 1};
    canvas->Draw(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawCommand& command = list.Commands()[0];
    EXPECT_EQ(command.texture, nullptr);
    auto vertices = list.VerticesOf(command);
    EXPECT_EQ(vertices[0].position, (Vector2{100, 200}));
    // Vertex 0 is the lower left corner and vertex 2 the opposite one: (100 + 300, 200 + 400).
    EXPECT_EQ(vertices[2].position, (Vector2{400, 600}));
    EXPECT_EQ(vertices[1].color, (Color{0, 1, 0, 1}));
}

TEST_F(CanvasDrawTest, AFilledImageShowsTheLeftShareOfItsSprite) {
    struct Case {
        float fillAmount;
        float right;  // the drawn right edge
        float uRight;
    };
    auto texture = Texture::Create(200, 50);
    auto sprite = std::make_shared<Sprite>(texture, Rect{100, 0, 100, 50});  // the right half of the texture
    // The sprite spans u 0.5 to 1. A fill of 0.25 ends at x = 100 + 0.25 × 400 = 200 and u = 0.5 +
    // 0.25 × 0.5 = 0.625, so the picture is cut off, not squeezed. A fill of 1.5 gives the same
    // result as 1.
    for (Case c : {Case{0.25f, 200, 0.625f}, Case{1, 500, 1}, Case{1.5f, 500, 1}}) {
        DrawList fresh;
        fresh.BeginPass({}, {0, 0, 1080, 1920}, std::nullopt);
        GameObject* bar = Element("Bar", {100, 0, 400, 50});
        auto* image = bar->AddComponent<Image>();
        image->sprite = sprite;
        image->imageType = Image::Type::Filled;
        image->fillAmount = c.fillAmount;
        canvas->Draw(fresh);
        ASSERT_EQ(fresh.Commands().size(), 1u) << c.fillAmount;
        auto vertices = fresh.VerticesOf(fresh.Commands()[0]);
        EXPECT_FLOAT_EQ(vertices[1].position.x, c.right) << c.fillAmount;
        EXPECT_FLOAT_EQ(vertices[0].uv.x, 0.5f) << c.fillAmount;
        EXPECT_FLOAT_EQ(vertices[1].uv.x, c.uRight) << c.fillAmount;
        EXPECT_EQ(fresh.Commands()[0].texture, texture.get());
        // Removed at once, because the next case draws the same canvas and expects a single
        // command.
        DestroyImmediate(bar);
    }
}

// Each element is invisible for a different reason: no fill, zero alpha, no text set, a disabled
// component, and an inactive parent above an image that is itself active. A single command would
// mean one of these checks is missing.
TEST_F(CanvasDrawTest, EmptyOrInvisibleGraphicsDrawNothing) {
    auto* empty = Element("Empty", {0, 0, 100, 100})->AddComponent<Image>();
    empty->imageType = Image::Type::Filled;
    empty->fillAmount = 0;
    Element("Clear", {0, 0, 100, 100})->AddComponent<Image>()->color = {1, 1, 1, 0};
    Element("Blank", {0, 0, 100, 100})->AddComponent<Text>();
    Element("Off", {0, 0, 100, 100})->AddComponent<Image>()->SetEnabled(false);
    GameObject* hidden = Element("Hidden", {0, 0, 100, 100});
    Element("UnderHidden", {0, 0, 10, 10}, hidden)->AddComponent<Image>();
    hidden->SetActive(false);
    canvas->Draw(list);
    EXPECT_TRUE(list.Commands().empty());
}

// Text is not turned into triangles here. The list carries the string, its rectangle and its style
// as a run, and the non-ASCII string has to arrive unchanged.
TEST_F(CanvasDrawTest, ATextLabelBecomesATextRunInItsRectangle) {
    auto* label = Element("Day", {40, 1700, 1000, 120})->AddComponent<Text>();
    label->text = "ДЕНЬ 3";
    label->fontSize = 64;
    label->alignment = TextAlignment::Right;
    label->bold = true;
    label->SetColor({1, 0.298f, 0.141f, 1});
    canvas->Draw(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    // Asserted rather than expected, so the test stops before it asks for the text of a command of
    // another kind.
    ASSERT_EQ(list.Commands()[0].kind, DrawCommand::Kind::Text);
    const TextRun& run = list.TextOf(list.Commands()[0]);
    EXPECT_EQ(run.text, "ДЕНЬ 3");
    EXPECT_EQ(run.rect, (Rect{40, 1700, 1000, 120}));
    EXPECT_EQ(run.fontSize, 64);
    EXPECT_EQ(run.alignment, TextAlignment::Right);
    EXPECT_TRUE(run.bold);
    EXPECT_EQ(run.color, (Color{1, 0.298f, 0.141f, 1}));
}

// The panel's image and text come first, in the order they were added, and then the child.
// Otherwise a panel's background would cover its own icon.
TEST_F(CanvasDrawTest, GraphicsOfOneObjectDrawBeforeItsChildren) {
    GameObject* panel = Element("Panel", {0, 0, 500, 500});
    panel->AddComponent<Image>();
    panel->AddComponent<Text>()->text = "title";
    Element("Icon", {10, 10, 50, 50}, panel)->AddComponent<Image>();
    canvas->Draw(list);
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_EQ(list.Commands()[0].kind, DrawCommand::Kind::Triangles);
    EXPECT_EQ(list.Commands()[1].kind, DrawCommand::Kind::Text);
    // Both the panel and the icon are images; the corner at (10, 10) instead of (0, 0) shows that
    // this one is the icon.
    EXPECT_EQ(list.VerticesOf(list.Commands()[2])[0].position, (Vector2{10, 10}));
}

// The rectangle is available without drawing first, and a new image takes pointer hits unless told
// otherwise.
TEST_F(CanvasDrawTest, GraphicScreenRectIsWhereItIsDrawn) {
    auto* image = Element("Button", {60, 70, 80, 90})->AddComponent<Image>();
    EXPECT_EQ(image->ScreenRect(), (Rect{60, 70, 80, 90}));
    EXPECT_TRUE(image->raycastTarget);
}

TEST_F(CanvasDrawTest, AMaskClipsWhatItsDescendantsDrawToItsRectangle) {
    GameObject* view = Element("View", {100, 100, 400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    // Placed from the view's corner at (100, 100), so it covers x 300 to 700 and y 0 to 400. The
    // view covers 100 to 500 both ways, which leaves x 300 to 500 and y 100 to 400 in common.
    GameObject* inner = Element("Inner", {200, -100, 400, 400}, view);
    inner->AddComponent<RectMask>();
    // Lies at y 0 to 50, wholly below the common area, yet it still gets a command: the clip is
    // recorded with the command and does not remove it. The inner object has a mask but no image,
    // so it adds none.
    Element("Item", {0, 0, 1000, 50}, inner)->AddComponent<Image>();
    Element("After", {0, 0, 10, 10})->AddComponent<Image>();
    canvas->Draw(list);
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(list.Commands()[0].clip) << "the mask's own image is not clipped";
    EXPECT_EQ(list.Commands()[1].clip, (Rect{300, 100, 200, 300})) << "the overlap of both masks";
    EXPECT_FALSE(list.Commands()[2].clip) << "the clip ends with the mask's tree";
}

}  // namespace
}  // namespace Engine
