/*
 * Drives a scroll view with simulated pointer input and frames and checks where its content ends
 * up. X() is the measure: 0 with the left edges together, −800 with the right edges together,
 * since 1200 − 400 = 800 pixels overhang. A drag moves the content directly and leaves it a
 * velocity; after the release, frames carry the content on while that velocity decays, or bring it
 * back from an edge. What happens over time therefore shows only once a test has run frames.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/support/UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

/// A 400×400 view at (340, 760) scrolling a 1200×400 content sideways; the content starts with its
/// left edge on the view's.
class ScrollRectTest : public Testing::UiScene {
protected:
    ScrollRectTest() {
        GameObject* view = Element("View", {340, 760, 400, 400});
        view->AddComponent<RectMask>();
        GameObject* contentObject = Element("Content", {0, 0, 1200, 400}, view);
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = contentObject->GetComponent<RectLayout>();
        scroll->vertical = false;
        content = scroll->content.Get();
    }
    float X() const { return content->anchoredPosition.x; }

    ScrollRect* scroll = nullptr;
    RectLayout* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointerAlongItsAxis) {
    // The pointer also moves 60 pixels down, so an unchanged y proves that the disabled axis is
    // ignored. The normalized position is 200 of the 800 scrollable pixels, 0.25.
    DragWithoutRelease({700, 960}, {500, 900}, 5);
    EXPECT_FLOAT_EQ(X(), -200);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "vertical scrolling is off";
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, AfterAQuickDragTheContentGlidesOnAndSlowsDown) {
    DragWithoutRelease({700, 960}, {500, 960}, 4);
    Release({500, 960});
    float speed = scroll->velocity.x;
    // At 60 frames a second that is about 3000 pixels a second; the bound is loose because the
    // test needs only a fast glide to the left.
    EXPECT_LT(speed, -1000) << "50 pixels a frame";
    float before = X();
    Frame();
    float firstStep = before - X();
    before = X();
    Frame();
    float secondStep = before - X();
    EXPECT_GT(firstStep, 0);
    EXPECT_LT(secondStep, firstStep);
    scroll->velocity = {};
    before = X();
    Frames(3);
    EXPECT_FLOAT_EQ(X(), before) << "a zero velocity stops the glide";
}

TEST_F(ScrollRectTest, AGlideLosesAllButTheDecelerationRateOfItsSpeedEachSecond) {
    // The content starts on its left edge, and without edge rules nothing but the deceleration
    // acts on the speed. The expected distance is about 432 pixels; the tolerance of 10 allows for
    // moving in frame steps instead of continuously.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->velocity = {-1000, 0};
    Frames(60);
    EXPECT_NEAR(scroll->velocity.x, -135, 1);
    // The distance is the integral of the speed: 1000 × (1 − 0.135) / ln(1 / 0.135).
    EXPECT_NEAR(X(), -1000 * (1 - 0.135) / std::log(1 / 0.135), 10);
}

TEST_F(ScrollRectTest, APressOnTheViewStopsAGlide) {
    scroll->velocity = {-1000, 0};
    // A press alone, with no movement or release, has to be enough.
    Frame(InputEvent::Pointer(InputEvent::Type::PointerDown, {540, 960}));
    EXPECT_EQ(scroll->velocity, (Vector2{}));
}

TEST_F(ScrollRectTest, PastAnEdgeEachMovementTypeBehavesItsOwnWay) {
    struct Case {
        ScrollRect::MovementType type;
        float heldMin, heldMax;  // where the content is while held 300 pixels past the left edge
        float restingX;          // a second after the release
    };
    const Case cases[] = {
        {ScrollRect::MovementType::Unrestricted, 300, 300, 300},
        {ScrollRect::MovementType::Clamped, 0, 0, 0},
        {ScrollRect::MovementType::Elastic, 50, 150, 0},
    };
    for (const Case& c : cases) {
        // The Unrestricted case comes to rest at 300, so each case has to be put back to the edge
        // first.
        content->anchoredPosition = {};
        scroll->movementType = c.type;
        // The pointer ends at 800, beyond the view's right edge at 740, so a drag has to go on
        // following it outside the view.
        DragWithoutRelease({500, 960}, {800, 960}, 6);
        EXPECT_GE(X(), c.heldMin) << static_cast<int>(c.type);
        EXPECT_LE(X(), c.heldMax) << static_cast<int>(c.type);
        scroll->inertia = false;  // so what follows is the edge's doing only
        Release({800, 960});
        Frames(60);
        EXPECT_NEAR(X(), c.restingX, 0.5f) << static_cast<int>(c.type);
        scroll->inertia = true;
    }
}

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheContentBetweenItsEdges) {
    struct Case {
        float value;
        float x;
    };
    for (Case c : {Case{0, 0}, Case{1, -800}, Case{0.5f, -400}}) {
        // A running glide is set first, so the velocity check below shows that placing the content
        // also stops it.
        scroll->velocity = {-500, 0};
        scroll->SetHorizontalNormalizedPosition(c.value);
        EXPECT_FLOAT_EQ(X(), c.x) << c.value;
        EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), c.value) << c.value;
        EXPECT_EQ(scroll->velocity.x, 0) << c.value;
    }
    // The content is exactly as high as the view: nothing to scroll, so the bottom is 0.
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, AButtonInTheContentClicksOnATapAndScrollsOnADrag) {
    GameObject* buttonObject = Element("Item", {100, 100, 200, 200}, &content->Owner());
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The item travels with the pointer and spans about 340 to 540 at the end, so the release at
    // 440 is still over the button. The click has to be dropped because of the drag, not because
    // the pointer left.
    DragWithoutRelease({540, 960}, {440, 960}, 4);
    Release({440, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(X(), -90);
}

TEST_F(ScrollRectTest, ContentScrolledOutOfTheViewTakesNoHits) {
    GameObject* buttonObject = Element("Item", {500, 100, 200, 200}, &content->Owner());
    buttonObject->AddComponent<Button>();
    // The item spans 840 to 1040 on the screen, so the point is inside it but past the view's
    // right edge at 740; the mask has to reject the hit.
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {940, 960}), nullptr) << "right of the view";
    scroll->SetHorizontalNormalizedPosition(0.5f);  // the item is now at 440 .. 640
    EXPECT_NE(PointerEvents::ButtonAt(scene, {540, 960}), nullptr);
}

}  // namespace
}  // namespace Engine
