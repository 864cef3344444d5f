// What a button shows of its state, and the hold on presses after a pop-up closed, through the frame
// loop and the input queue.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/VirtualClock.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace Engine {
namespace {

using Type = InputEvent::Type;

/// One 200×100 button with its pivot at its lower left corner, its centre at (540, 960).
class ButtonLookTest : public ::testing::Test {
protected:
    // With the pivot in the corner, a plain scale would move the centre: at 0.95 it would go from
    // (540, 960) to (535, 957.5). The centre checks in the tests depend on this placement.
    void SetUp() override {
        Input::SetScreenSize(1080, 1920);
        Engine::EngineContext::Current().clock = &clock;
        GameObject* object = scene.CreateObject("Canvas")->AddComponent<Canvas>()->Owner().CreateChild("Button");
        auto* layout = object->AddComponent<RectLayout>();
        layout->anchorMin = layout->anchorMax = {0, 0};
        layout->pivot = {0, 0};
        layout->anchoredPosition = {440, 910};
        layout->sizeDelta = {200, 100};
        face = object->AddComponent<Image>();
        face->color = kDesign;
        button = object->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        // One frame up front, so each test measures a button the loop has already run once.
        Frame();
    }

    void Frame() {
        // Clock and loop take the same step, and the clock goes first so that the frame runs at
        // the new time.
        clock.AdvanceFrame(1.0 / 60);
        loop.RunFrame(1.0f / 60);
    }
    void Frame(InputEvent event) {
        input.Push(event);
        Frame();
    }
    Rect Shown() const { return RectLayout::ScreenRectOf(button->Owner()); }

    static constexpr Color kDesign{0.2f, 0.6f, 0.5f, 1};
    VirtualClock clock;
    Scene scene;
    InputQueue input;
    // Works on the scene and the queue, so it is declared after both and destroyed before them.
    EngineLoop loop{scene, input};
    Image* face = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonLookTest, AHeldButtonShrinksAboutItsCentreAndDarkensThenComesBackExactly) {
    Rect design = Shown();
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    Rect held = Shown();
    // 95% of 200×100, so the held button covers x 445 to 635 and y 912.5 to 1007.5.
    EXPECT_NEAR(held.width, 190, 0.01);
    EXPECT_NEAR(held.height, 95, 0.01);
    EXPECT_NEAR(held.x + held.width / 2, 540, 0.01) << "the centre stays";
    EXPECT_NEAR(held.y + held.height / 2, 960, 0.01);
    EXPECT_LT(face->color.r, kDesign.r);
    EXPECT_LT(face->color.g, kDesign.g);
    EXPECT_EQ(face->color.a, 1);

    // Released on the edge the held button no longer covers: still a click.
    Frame(InputEvent::Pointer(Type::PointerUp, {442, 912}));
    // (442, 912) is inside the design rectangle, 440 to 640 by 910 to 1010, but left of 445 and
    // below 912.5.
    EXPECT_EQ(clicks, 1);
    // Compared exactly, without a tolerance: a restore that only came close would let errors add
    // up over many presses.
    EXPECT_EQ(Shown().x, design.x);
    EXPECT_EQ(Shown().width, design.width);
    EXPECT_EQ(face->color, kDesign);
    EXPECT_EQ(button->Owner().GetTransform().LocalScale().x, 1);
}

TEST_F(ButtonLookTest, ADisabledButtonIsGreyedAndHalfTransparentAndDoesNotShrink) {
    button->interactable = false;
    // `interactable` is a plain field, so the look catches up when a frame runs.
    Frame();
    EXPECT_EQ(face->color.a, 0.5f);
    EXPECT_LT(face->color.g, kDesign.g);
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    EXPECT_EQ(Shown().width, 200) << "nothing to press";
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    Frame();
    EXPECT_EQ(face->color, kDesign);
}

TEST_F(ButtonLookTest, AButtonHiddenWhileHeldComesBackAsDesigned) {
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    // Hidden between press and release, so the release arrives while the button is inactive.
    button->Owner().SetActive(false);
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    button->Owner().SetActive(true);
    // No frame has run since the button was shown again, so the design look must already be back
    // at this point.
    EXPECT_EQ(Shown().width, 200);
    EXPECT_EQ(face->color, kDesign);
}

TEST_F(ButtonLookTest, PressesHeldBackReachNothingUntilTheHoldEnds) {
    Input::HoldPointerPresses(250);
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    EXPECT_FALSE(button->IsHeld());
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    // The release inside the hold has no accepted press to complete, so it must not click either.
    EXPECT_EQ(clicks, 0);
    // A quarter of a second on (15 frames at 60 per second), the next press is the player's again.
    for (int i = 0; i < 15; ++i)
        Frame();
    // With the two frames of the held-back press, 17 frames or about 283 ms have passed before
    // this one, which is beyond the 250 ms hold.
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
