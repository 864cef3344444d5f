/*
 * Checks how a layout turns anchors, pivot, offset and size into a rectangle, first for one
 * element in a given parent through Place, then for trees of objects through ScreenRectOf.
 * Coordinates start at the bottom-left and y grows upwards, so an element pinned to the top has
 * the larger y. The tree tests share a fixture that owns the scene and sets the screen to
 * 1080×1920 without insets before and after each test, because size and insets belong to Input and
 * not to the scene. An expected rectangle follows by hand from its parent's.
 */
#include "engine/ui/RectLayout.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

// EXPECT rather than ASSERT lets one call report several wrong sides and lets the checks after it
// run; `what` tells which rectangle failed. The tolerance absorbs float rounding in the anchor
// arithmetic.
void ExpectRect(Rect actual, Rect expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST(RectLayoutTest, PlacesAnElementInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;
    };
    // An origin away from zero and unequal sides make a dropped parent offset or a mix-up of the
    // axes show in the results.
    const Rect parent{100, 200, 1000, 500};
    // The size is the anchor span plus sizeDelta; the pivot lies at its share of that span, moved
    // by anchoredPosition. With the margin of 20, the width is 1000 − 40 = 960, the pivot is at
    // 100 + 500 = 600, and x is 600 − 480 = 120. For the top bar both y anchors give 200 + 500 =
    // 700, and a pivot on the top edge puts y at 700 − 80 = 620.
    const Case cases[] = {
        {"fixed size at the parent's centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {500, 400, 200, 100}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -40},
         {200, 100},
         {530, 360, 200, 100}},
        {"pinned to the bottom-left corner by its own corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {50, 60},
         {110, 220, 50, 60}},
        {"pinned to the top-right corner by its own corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 60},
         {1050, 640, 50, 60}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 1000, 500}},
        {"stretched with a margin of 20",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {120, 220, 960, 460}},
        {"a bar across the top, 80 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 620, 1000, 80}},
        {"left half, pivot at its left edge, moved right",
         {0, 0},
         {0.5f, 1},
         {0, 0.5f},
         {25, 0},
         {0, 0},
         {125, 200, 500, 500}},
    };
    for (const Case& c : cases) {
        RectLayout layout;
        layout.anchorMin = c.anchorMin;
        layout.anchorMax = c.anchorMax;
        layout.pivot = c.pivot;
        layout.anchoredPosition = c.anchoredPosition;
        layout.sizeDelta = c.sizeDelta;
        ExpectRect(layout.Place(parent), c.expected, c.name);
    }
}

class RectLayoutTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(1080, 1920);
        Input::SetSafeInsets({});
    }
    void TearDown() override {
        Input::SetScreenSize(1080, 1920);
        Input::SetSafeInsets({});
    }

    // Pivot and anchoredPosition keep their defaults, a centred pivot and no offset, and the
    // expected rectangles count on that. A test that needs others sets them on the returned
    // object's layout.
    GameObject* AddElement(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 size) {
        GameObject* object = parent->CreateChild(name);
        auto* layout = object->AddComponent<RectLayout>();
        layout->anchorMin = anchorMin;
        layout->anchorMax = anchorMax;
        layout->sizeDelta = size;
        return object;
    }

    Scene scene;
};

TEST_F(RectLayoutTreeTest, ScreenRectangleComposesFromTheCanvasDown) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectLayout>()->sizeDelta = {10, 10};  // a canvas always covers the screen
    GameObject* topBar = AddElement(canvas, "TopBar", {0, 1}, {1, 1}, {0, 200});
    topBar->GetComponent<RectLayout>()->pivot = {0.5f, 1};
    GameObject* coins = AddElement(topBar, "Coins", {1, 0.5f}, {1, 0.5f}, {300, 100});
    GameObject* plain = coins->CreateChild("Label");  // no layout: fills its parent

    ExpectRect(RectLayout::ScreenRectOf(*canvas), {0, 0, 1080, 1920}, "canvas");
    ExpectRect(RectLayout::ScreenRectOf(*topBar), {0, 1720, 1080, 200}, "top bar");
    // The centred pivot sits on the bar's right edge, so half of the element hangs over it: the
    // anchor is at (1080, 1720 + 100), and taking off half of 300×100 gives (930, 1770).
    ExpectRect(RectLayout::ScreenRectOf(*coins), {930, 1770, 300, 100}, "coins at the bar's right edge");
    ExpectRect(RectLayout::ScreenRectOf(*plain), {930, 1770, 300, 100}, "label without a layout");
}

TEST_F(RectLayoutTreeTest, LocalScaleScalesAboutThePivotWithTheChildren) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bulb = AddElement(canvas, "Bulb", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    bulb->GetComponent<RectLayout>()->pivot = {0, 0};
    bulb->GetTransform().SetLocalScale({2, 0.5f, 1});
    GameObject* text = AddElement(bulb, "Text", {0, 0}, {1, 1}, {0, 0});

    // The anchors meet at (540, 960) and the pivot is the element's own corner, so that corner
    // stays put while 200×100 becomes 400×50. Scaling about the centre would give x = 440.
    ExpectRect(RectLayout::ScreenRectOf(*bulb), {540, 960, 400, 50}, "scaled about its bottom-left pivot");
    ExpectRect(RectLayout::ScreenRectOf(*text), {540, 960, 400, 50}, "a stretched child follows");
}

TEST_F(RectLayoutTreeTest, TheOutermostCanvasCoversTheScreen) {
    GameObject* outer = scene.CreateObject("Outer");
    outer->AddComponent<Canvas>();
    GameObject* panel = AddElement(outer, "Panel", {0, 0}, {0.5f, 0.5f}, {0, 0});
    panel->AddComponent<Canvas>();  // nested: placed like any element
    ExpectRect(RectLayout::ScreenRectOf(*panel), {0, 0, 540, 960}, "nested canvas");
}

TEST_F(RectLayoutTreeTest, ElementsOnTheSafeAreaKeepClearOfTheInsetsWhileBackgroundsReachTheEdges) {
    Input::SetScreenSize(1080, 2340);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* background = AddElement(canvas, "Background", {0, 0}, {1, 1}, {0, 0});
    GameObject* topBar = AddElement(canvas, "TopBar", {0, 1}, {1, 1}, {0, 200});
    topBar->GetComponent<RectLayout>()->pivot = {0.5f, 1};
    topBar->GetComponent<RectLayout>()->safeArea = true;
    GameObject* coins = AddElement(topBar, "Coins", {1, 0.5f}, {1, 0.5f}, {300, 100});
    GameObject* play = AddElement(canvas, "Play", {0.5f, 0}, {0.5f, 0}, {600, 200});
    play->GetComponent<RectLayout>()->pivot = {0.5f, 0};
    play->GetComponent<RectLayout>()->anchoredPosition = {0, 48};
    play->GetComponent<RectLayout>()->safeArea = true;

    ExpectRect(RectLayout::ScreenRectOf(*topBar), {0, 2140, 1080, 200}, "no insets: the top bar at the top");
    // The safe area is now at (20, 60), 1020 wide (1080 − 20 − 40) and 2150 high (2340 − 130 −
    // 60). No frame runs before the next checks, so the rectangles have to follow the insets at
    // once.
    Input::SetSafeInsets({.top = 130, .bottom = 60, .left = 20, .right = 40});
    ExpectRect(RectLayout::ScreenRectOf(*background), {0, 0, 1080, 2340},
               "the background still fills the screen");
    // The safe area's top edge is at 60 + 2150 = 2210, and the bar hangs 200 below it.
    ExpectRect(RectLayout::ScreenRectOf(*topBar), {20, 2010, 1020, 200}, "the top bar below the notch");
    // Coins does not set safeArea itself; it moves because its parent did: 1040 − 150 = 890 and
    // 2110 − 50 = 2060.
    ExpectRect(RectLayout::ScreenRectOf(*coins), {890, 2060, 300, 100}, "its children follow it");
    // The middle of the safe area is 20 + 510 = 530, less half the width gives 230; the offset of
    // 48 counts from the bottom inset: 60 + 48 = 108.
    ExpectRect(RectLayout::ScreenRectOf(*play), {230, 108, 600, 200}, "the button above the system's bar");

    Input::SetSafeInsets({.top = 5000, .bottom = -10});
    EXPECT_EQ(Input::SafeArea().height, 0)
        << "insets larger than the screen leave nothing, never a negative size";
    EXPECT_EQ(Input::SafeArea().y, 0) << "a negative inset is none";
}

}  // namespace
}  // namespace Engine
