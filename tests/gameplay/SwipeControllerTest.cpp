/*
 * Checks swipe recognition on two levels: the bare rule that turns two points into a direction,
 * and the component that applies it to pointer, touch and key events. Component tests queue input
 * events and run one frame at a time, and two listeners record the exact direction and its axis.
 * Distances are judged against the screen width, so the width is fixed before the component is
 * made.
 */
#include "gameplay/SwipeController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"

namespace Checkpoint {
namespace {

using Engine::InputEvent;
using Engine::Vector2;

TEST(SwipeRecognition, ThresholdsAndDirections) {
    struct Case {
        const char* what;
        Vector2 start;
        Vector2 end;
        std::optional<SwipeDirection> expected;
    };
    // The distance is the straight line between the points and must reach 0.06 * 1080 = 64.8
    // pixels. The larger of the two offsets picks the axis, a tie goes to the horizontal one, and
    // y grows upwards.
    const Case cases[] = {
        {"100 right and 30 up", {500, 500}, {600, 530}, SwipeDirection::Right},
        {"exact diagonal to the lower left", {500, 500}, {400, 400}, SwipeDirection::Left},
        {"exact diagonal to the upper right", {500, 500}, {600, 600}, SwipeDirection::Right},
        {"a click's 8-pixel jitter", {500, 500}, {508, 500}, std::nullopt},
        {"a 20-pixel slip, which the old squared rule took", {500, 500}, {480, 500}, std::nullopt},
        {"64 pixels, below 6 % of 1080 (64.8)", {500, 500}, {564, 500}, std::nullopt},
        {"65 pixels, enough", {500, 500}, {565, 500}, SwipeDirection::Right},
        {"45 and 45 diagonally is 63.6, short", {500, 500}, {455, 455}, std::nullopt},
        {"straight down", {500, 500}, {500, 300}, SwipeDirection::Down},
        {"straight up", {500, 500}, {500, 700}, SwipeDirection::Up},
        {"mostly left", {500, 500}, {300, 450}, SwipeDirection::Left},
        {"press and release in one place", {500, 500}, {500, 500}, std::nullopt},
    };
    for (const Case& c : cases) {
        // No case expects this value, so a recognised swipe that left the output unwritten would
        // fail the comparison below.
        SwipeDirection direction = SwipeDirection::Horizontal;
        bool recognised = SwipeController::Recognise(c.start, c.end, 1080, direction);
        // A mismatch here ends the whole test, because the direction means nothing when the
        // recognition itself is wrong.
        ASSERT_EQ(recognised, c.expected.has_value()) << c.what;
        if (c.expected) {
            EXPECT_EQ(direction, *c.expected) << c.what;
        }
    }
}

TEST(SwipeRecognition, HorizontalDirections) {
    EXPECT_TRUE(SwipeController::IsHorizontal(SwipeDirection::Left));
    EXPECT_TRUE(SwipeController::IsHorizontal(SwipeDirection::Right));
    EXPECT_TRUE(SwipeController::IsHorizontal(SwipeDirection::Horizontal));
    EXPECT_FALSE(SwipeController::IsHorizontal(SwipeDirection::Up));
    EXPECT_FALSE(SwipeController::IsHorizontal(SwipeDirection::Down));
    EXPECT_FALSE(SwipeController::IsHorizontal(SwipeDirection::Vertical));
}

class SwipeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is static state shared beyond this fixture, so it is set anew for each
        // test. A width of 1080 gives the same 64.8-pixel threshold as the table above.
        Engine::Input::SetScreenSize(1080, 1920);
        controller = scene.CreateObject("Swipe")->AddComponent<SwipeController>();
        controller->onSwipe.Add([this](SwipeDirection d) { swipes.push_back(d); });
        controller->onSwipeSimple.Add([this](SwipeDirection d) { simple.push_back(d); });
    }

    // Queues all the events and then runs a single frame, so they arrive together. An empty list
    // just lets a frame pass.
    void Frame(std::vector<InputEvent> events) {
        for (const InputEvent& event : events)
            queue.Push(event);
        loop.RunFrame(1.0f / 60);
    }

    Engine::Scene scene;
    Engine::InputQueue queue;
    Engine::EngineLoop loop{scene, queue};
    SwipeController* controller = nullptr;
    std::vector<SwipeDirection> swipes;
    std::vector<SwipeDirection> simple;
};

TEST_F(SwipeControllerTest, ReportsOneSwipeOnReleaseThroughTheInputPath) {
    Frame({InputEvent::Pointer(InputEvent::Type::PointerDown, {500, 900})});
    Frame({InputEvent::Pointer(InputEvent::Type::PointerMove, {550, 910})});
    EXPECT_TRUE(swipes.empty());
    // Travel counts from the press: (100, 30) is long enough, while the last stretch from (550,
    // 910) is (50, 20), about 54 pixels, and would be too short.
    Frame({InputEvent::Pointer(InputEvent::Type::PointerUp, {600, 930})});
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Right});
    EXPECT_EQ(simple, std::vector<SwipeDirection>{SwipeDirection::Horizontal});
}

TEST_F(SwipeControllerTest, AReleaseWithoutANewPressUsesThePreviousPress) {
    Frame({InputEvent::Pointer(InputEvent::Type::PointerDown, {500, 900})});
    Frame({InputEvent::Pointer(InputEvent::Type::PointerUp, {500, 700})});
    // Measured from the first press at (500, 900), this release has travelled (300, 0), hence
    // Right. The earlier release did not use the press up.
    Frame({InputEvent::Pointer(InputEvent::Type::PointerUp, {800, 900})});
    EXPECT_EQ(swipes, (std::vector<SwipeDirection>{SwipeDirection::Down, SwipeDirection::Right}));
    EXPECT_EQ(simple, (std::vector<SwipeDirection>{SwipeDirection::Vertical, SwipeDirection::Horizontal}));
}

TEST_F(SwipeControllerTest, TheFirstTouchIsThePrimaryPointer) {
    // The finger's id is 3, not 0: being first down is what makes it primary, whatever its number.
    Frame({InputEvent::Touch(InputEvent::Type::TouchDown, 3, {600, 900})});
    Frame({InputEvent::Touch(InputEvent::Type::TouchMove, 3, {450, 900})});
    Frame({InputEvent::Touch(InputEvent::Type::TouchUp, 3, {300, 900})});
    EXPECT_EQ(swipes, std::vector<SwipeDirection>{SwipeDirection::Left});
}

TEST_F(SwipeControllerTest, DecisionKeysSwipeAsTheFingerDoesAndSayTheyAreKeys) {
    struct Case {
        Engine::KeyCode key;
        std::optional<SwipeDirection> expected;
    };
    const Case cases[] = {
        {Engine::KeyCode::Left, SwipeDirection::Left},   {Engine::KeyCode::A, SwipeDirection::Left},
        {Engine::KeyCode::Right, SwipeDirection::Right}, {Engine::KeyCode::D, SwipeDirection::Right},
        {Engine::KeyCode::Enter, std::nullopt},          {Engine::KeyCode::Back, std::nullopt},
    };
    for (const Case& c : cases) {
        swipes.clear();
        bool fromKey = false;
        // The flag is read inside the handler, so the controller has to set it before it raises
        // the event.
        controller->onSwipe.Add([&](SwipeDirection) { fromKey = controller->LastSwipeFromKey(); });
        Frame({InputEvent::Key(InputEvent::Type::KeyDown, c.key)});
        // Held down: still one decision.
        Frame({});
        Frame({InputEvent::Key(InputEvent::Type::KeyUp, c.key)});
        if (c.expected) {
            EXPECT_EQ(swipes, std::vector<SwipeDirection>{*c.expected}) << static_cast<int>(c.key);
            EXPECT_TRUE(fromKey);
        } else {
            EXPECT_TRUE(swipes.empty()) << static_cast<int>(c.key);
        }
        // The handler above refers to a variable of this loop pass and must be gone before the
        // pass ends. Clearing removes the fixture's recorder too, which is why it is added again.
        controller->onSwipe.Clear();
        controller->onSwipe.Add([this](SwipeDirection d) { swipes.push_back(d); });
    }
    // A pointer swipe after the key swipes shows that the flag is reset and does not stick.
    Frame({InputEvent::Pointer(InputEvent::Type::PointerDown, {500, 900})});
    Frame({InputEvent::Pointer(InputEvent::Type::PointerUp, {300, 900})});
    EXPECT_FALSE(controller->LastSwipeFromKey());
}

TEST_F(SwipeControllerTest, TheTravelOfAHeldPointerIsKnownUntilItsRelease) {
    Frame({InputEvent::Pointer(InputEvent::Type::PointerDown, {500, 900})});
    EXPECT_TRUE(controller->IsHeld());
    Frame({InputEvent::Pointer(InputEvent::Type::PointerMove, {440, 910})});
    EXPECT_TRUE(controller->IsHeld());
    // Travel is the present position minus the press: (440, 910) - (500, 900) = (-60, 10).
    EXPECT_EQ(controller->HeldTravel(), (Vector2{-60, 10}));
    Frame({InputEvent::Pointer(InputEvent::Type::PointerUp, {440, 910})});
    EXPECT_FALSE(controller->IsHeld());
    // Release sets the travel back to zero even though no swipe was recognised.
    EXPECT_EQ(controller->HeldTravel(), (Vector2{}));
    EXPECT_TRUE(swipes.empty()) << "60 pixels is short of 6 % of the width";
}

}  // namespace
}  // namespace Checkpoint
