#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include "engine/backends/EngineLoop.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace Engine {
namespace {

using Type = InputEvent::Type;

/// A canvas with one 200×100 button centred at (540, 960), and the frame loop to press it through.
class PointerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(1080, 1920);
        PointerEvents::Attach(loop);
        canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
        button = AddButton(canvas->Owner(), {540, 960});
        button->onClick.Add([this] { ++clicks; });
    }

    Button* AddButton(GameObject& parent, Vector2 centre) {
        GameObject* object = parent.CreateChild("Button");
        auto* layout = object->AddComponent<RectLayout>();
        layout->anchorMin = layout->anchorMax = {0, 0};
        layout->anchoredPosition = centre;
        layout->sizeDelta = {200, 100};
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }

    void Frame(InputEvent event) {
        input.Push(event);
        loop.RunFrame(1.0f / 60);
    }

    Scene scene;
    InputQueue input;
    EngineLoop loop{scene, input};
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerEventsTest, APressAndReleaseOnTheButtonClicksItOnce) {
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    EXPECT_EQ(clicks, 0);
    Frame(InputEvent::Pointer(Type::PointerUp, {600, 990}));
    EXPECT_EQ(clicks, 1);
    Frame(InputEvent::Pointer(Type::PointerUp, {600, 990}));
    EXPECT_EQ(clicks, 1) << "a release without a new press clicks nothing";
}

TEST_F(PointerEventsTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    Frame(InputEvent::Pointer(Type::PointerUp, {100, 100}));
    Frame(InputEvent::Pointer(Type::PointerDown, {100, 100}));
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, TheFirstTouchPressesButtonsToo) {
    Frame(InputEvent::Touch(Type::TouchDown, 7, {500, 950}));
    Frame(InputEvent::Touch(Type::TouchUp, 7, {500, 950}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, HitTestsSeeActiveRaycastTargetsOnly) {
    struct Case {
        const char* what;
        Vector2 at;
        bool raycastTarget;
        bool active;
        bool over;
    };
    const Case cases[] = {
        {"inside", {540, 960}, true, true, true},
        {"on the edge", {640, 1010}, true, true, true},
        {"outside", {641, 960}, true, true, false},
        {"not a raycast target", {540, 960}, false, true, false},
        {"inactive", {540, 960}, true, false, false},
    };
    auto* image = button->Owner().GetComponent<Image>();
    for (const Case& c : cases) {
        image->raycastTarget = c.raycastTarget;
        button->Owner().SetActive(c.active);
        Frame(InputEvent::Pointer(Type::PointerMove, c.at));
        EXPECT_EQ(PointerEvents::IsPointerOverElement(scene), c.over) << c.what;
    }
}

TEST_F(PointerEventsTest, ATouchOverAnElementCountsWhereverTheMouseIs) {
    Frame(InputEvent::Pointer(Type::PointerMove, {10, 10}));
    EXPECT_FALSE(PointerEvents::IsPointerOverElement(scene));
    Frame(InputEvent::Touch(Type::TouchDown, 2, {10, 10}));
    Frame(InputEvent::Touch(Type::TouchDown, 3, {540, 960}));
    EXPECT_TRUE(PointerEvents::IsPointerOverElement(scene));
}

TEST_F(PointerEventsTest, TheCanvasDrawnLastTakesTheHit) {
    auto* top = scene.CreateObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 5;
    Button* cover = AddButton(top->Owner(), {540, 960});
    canvas->sortingOrder = 1;
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), cover);
    top->sortingOrder = 0;
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), button);
}

TEST_F(PointerEventsTest, ACanvasInsideAnotherCanvasIsHitAsPartOfItsTree) {
    auto* top = scene.CreateObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 5;
    Button* cover = AddButton(top->Owner(), {540, 960});
    GameObject* nestedObject = canvas->Owner().CreateChild("Nested");
    nestedObject->AddComponent<Canvas>()->sortingOrder = 99;
    AddButton(*nestedObject, {540, 960});
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), cover)
        << "the nested canvas sorts with its tree's root";
    scene.DestroyImmediate(top->Owner());
    EXPECT_NE(PointerEvents::ButtonAt(scene, {540, 960}), nullptr)
        << "a destroyed canvas leaves the hit test";
}

}  // namespace
}  // namespace Engine
