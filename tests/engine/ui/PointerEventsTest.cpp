/*
 * Drives mouse and touch events through the input queue and the frame loop, and checks which
 * element receives them as clicks, drags, enters and exits. Most tests push one event per frame,
 * then read a click counter or the log of a probe placed on an element. The hit test is also
 * queried directly, for canvas order, masks and nested canvases. Positions are screen pixels
 * measured from the lower left, and the button covers x 440 to 640 and y 910 to 1010 unless a test
 * moves it.
 */
#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace Engine {
namespace {

using Type = InputEvent::Type;

/// Writes down every pointer event it receives.
class Probe : public Component,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler {
    ENGINE_COMPONENT(Probe)
public:
    void OnPointerClick(const PointerEventData& data) override { Note("click", data); }
    void OnBeginDrag(const PointerEventData& data) override { Note("begin", data); }
    void OnDrag(const PointerEventData& data) override { Note("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Note("end", data); }
    void OnPointerEnter(const PointerEventData& data) override {
        if (hoverToo)
            Note("enter", data);
    }
    void OnPointerExit(const PointerEventData& data) override {
        if (hoverToo)
            Note("exit", data);
    }

    // Set to false by tests about clicks or drags, so that hovering does not add entries to the
    // log they compare.
    bool hoverToo = true;
    std::vector<std::string> log;
    // Overwritten by each noted event, so after a release it may hold the data of the exit and not
    // of the drag's end.
    PointerEventData last;

private:
    void Note(const char* what, const PointerEventData& data) {
        log.emplace_back(what);
        // A copy, because the event data is only passed by reference and the tests read it after
        // the frame.
        last = data;
    }
};

/// A canvas with one 200×100 button centred at (540, 960), and the frame loop to press it through.
class PointerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetScreenSize(1080, 1920);
        canvas = scene.CreateObject("Canvas")->AddComponent<Canvas>();
        button = AddButton(canvas->Owner(), {540, 960});
        button->onClick.Add([this] { ++clicks; });
    }

    // The pivot keeps its default, the middle of the element, which is why the anchored position
    // can be given as the centre. The image is what the hit test finds; the button reacts to it.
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
        // Pushed before the frame runs, so the event is handled within this call and its effects
        // can be checked right after.
        input.Push(event);
        loop.RunFrame(1.0f / 60);
    }

    /// A probe on a 400×300 panel around the button, so the button is the panel's child.
    Probe* ProbeAroundButton() {
        GameObject* panel = canvas->Owner().CreateChild("Panel");
        auto* layout = panel->AddComponent<RectLayout>();
        layout->anchorMin = layout->anchorMax = {0, 0};
        layout->anchoredPosition = {540, 960};
        layout->sizeDelta = {400, 300};
        panel->AddComponent<Image>();
        // The button keeps its local values instead of its place on screen, so its position has to
        // be set again for the new parent.
        button->Owner().SetParent(panel, false);
        // The panel's lower left corner is at (340, 810), so this puts the button back at (540,
        // 960) and the tests can use the same coordinates with or without the panel.
        button->Owner().GetComponent<RectLayout>()->anchoredPosition = {200, 150};  // the panel's centre
        return panel->AddComponent<Probe>();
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
    // About 67 pixels from the press but still on the button. Nothing here handles drags, so the
    // distance alone does not cancel the click.
    Frame(InputEvent::Pointer(Type::PointerUp, {600, 990}));
    EXPECT_EQ(clicks, 1);
    Frame(InputEvent::Pointer(Type::PointerUp, {600, 990}));
    EXPECT_EQ(clicks, 1) << "a release without a new press clicks nothing";
}

// A click needs both ends on the same element, so both mixed orders are tried: pressed on the
// button and released outside, then the reverse.
TEST_F(PointerEventsTest, ReleasingElsewhereOrPressingElsewhereDoesNotClick) {
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    Frame(InputEvent::Pointer(Type::PointerUp, {100, 100}));
    Frame(InputEvent::Pointer(Type::PointerDown, {100, 100}));
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    EXPECT_EQ(clicks, 0);
}

// The id is 7, not 0 or 1: what counts is being the first finger down, not its number.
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
    // The button ends at (640, 1010), and that corner still counts as inside, while one pixel
    // further right does not. The last two cases keep the pointer at the centre and switch off one
    // condition each.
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
        // The flags are set before this frame, and the move brings the pointer to the case's
        // position before the query.
        Frame(InputEvent::Pointer(Type::PointerMove, c.at));
        EXPECT_EQ(PointerEvents::IsPointerOverElement(scene), c.over) << c.what;
    }
}

TEST_F(PointerEventsTest, ATouchOverAnElementCountsWhereverTheMouseIs) {
    Frame(InputEvent::Pointer(Type::PointerMove, {10, 10}));
    EXPECT_FALSE(PointerEvents::IsPointerOverElement(scene));
    Frame(InputEvent::Touch(Type::TouchDown, 2, {10, 10}));
    // The second finger is the one over the button; the mouse and the first finger both stay at
    // (10, 10). So this query looks at every touch, unlike presses, which follow the first one.
    Frame(InputEvent::Touch(Type::TouchDown, 3, {540, 960}));
    EXPECT_TRUE(PointerEvents::IsPointerOverElement(scene));
}

// The higher sorting order is drawn later and so lies on top: 5 beats 1, then 1 beats 0. No frame
// runs in between, so the query has to use the orders as they are at the call.
TEST_F(PointerEventsTest, TheCanvasDrawnLastTakesTheHit) {
    auto* top = scene.CreateObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 5;
    Button* cover = AddButton(top->Owner(), {540, 960});
    canvas->sortingOrder = 1;
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), cover);
    top->sortingOrder = 0;
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), button);
}

TEST_F(PointerEventsTest, AMovePastTheThresholdDragsTheNearestDragHandlerAndCancelsTheClick) {
    Probe* probe = ProbeAroundButton();
    probe->hoverToo = false;
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    Frame(InputEvent::Pointer(Type::PointerMove, {546, 960}));
    EXPECT_TRUE(probe->log.empty()) << "6 pixels are below the threshold";
    // About 41 pixels from the press, which starts the drag. The button handles no drags, so the
    // events go up to the panel's probe, and the first drag follows the begin in the same frame.
    Frame(InputEvent::Pointer(Type::PointerMove, {580, 950}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag"}));
    EXPECT_EQ(probe->last.pressPosition, (Vector2{540, 960}));
    EXPECT_EQ(probe->last.position, (Vector2{580, 950}));
    // Measured from the previous position (546, 960), not from the press: 580 - 546 = 34 and 950 -
    // 960 = -10.
    EXPECT_EQ(probe->last.delta, (Vector2{34, -10}));
    EXPECT_EQ(probe->last.pointerId, PointerEventData::kMouse);
    EXPECT_TRUE(probe->last.dragging);
    Frame(InputEvent::Pointer(Type::PointerMove, {580, 950}));
    EXPECT_EQ(probe->log.size(), 2u) << "no drag event in a frame without movement";
    // The release is itself a movement from (580, 950), so one more drag is sent before the end.
    Frame(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(clicks, 0) << "the drag cancelled the button's click, though released over it";
}

TEST_F(PointerEventsTest, AClickGoesToTheNearestClickHandlerOnly) {
    Probe* probe = ProbeAroundButton();
    probe->hoverToo = false;
    Frame(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    // About 5.8 pixels from the press, so this stays a click even though the panel above handles
    // drags.
    Frame(InputEvent::Pointer(Type::PointerMove, {545, 963}));
    Frame(InputEvent::Pointer(Type::PointerUp, {545, 963}));
    EXPECT_EQ(clicks, 1);
    // The click stops at the first handler going up from the hit element, and the button is one.
    EXPECT_EQ(probe->log, (std::vector<std::string>{})) << "the panel's probe is further up than the button";

    Frame(InputEvent::Pointer(Type::PointerDown, {400, 1050}));  // on the panel, beside the button
    Frame(InputEvent::Pointer(Type::PointerUp, {400, 1050}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"click"}));
}

// Both events are in the queue before the frame runs. Handling only the latest pointer state would
// lose the press, so the events must be taken one by one, for the mouse and for touches.
TEST_F(PointerEventsTest, APressAndReleaseWithinOneFrameClick) {
    input.Push(InputEvent::Pointer(Type::PointerDown, {540, 960}));
    input.Push(InputEvent::Pointer(Type::PointerUp, {540, 960}));
    loop.RunFrame(1.0f / 60);
    input.Push(InputEvent::Touch(Type::TouchDown, 3, {540, 960}));
    input.Push(InputEvent::Touch(Type::TouchUp, 3, {540, 960}));
    loop.RunFrame(1.0f / 60);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEventsTest, ATouchDragsWithItsFingerIdAndOtherTouchesWait) {
    Probe* probe = ProbeAroundButton();
    Frame(InputEvent::Touch(Type::TouchDown, 4, {540, 960}));
    Frame(InputEvent::Touch(Type::TouchDown, 5, {100, 100}));
    // (700, 960) is on the panel, so this would add another entry if the finger were followed.
    Frame(InputEvent::Touch(Type::TouchMove, 5, {700, 960}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter"})) << "the second finger is not followed";
    Frame(InputEvent::Touch(Type::TouchMove, 4, {500, 960}));
    Frame(InputEvent::Touch(Type::TouchUp, 4, {500, 960}));
    // The finger lifts where it last moved to, so no second drag comes before the end. The exit
    // follows because a lifted finger is no longer over anything.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "begin", "drag", "end", "exit"}));
    EXPECT_EQ(probe->last.pointerId, 4);
}

// Unlike clicks, enter and exit go to the hit element and to its ancestors as well. Moving from a
// child to its parent leaves only the child.
TEST_F(PointerEventsTest, TheMouseEntersAndLeavesAnElementAndItsAncestors) {
    Probe* probe = ProbeAroundButton();
    Probe* onButton = button->Owner().AddComponent<Probe>();
    Frame(InputEvent::Pointer(Type::PointerMove, {540, 960}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter"}));
    EXPECT_EQ(onButton->log, (std::vector<std::string>{"enter"}));
    Frame(InputEvent::Pointer(Type::PointerMove, {400, 1050}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter"})) << "still over the panel";
    EXPECT_EQ(onButton->log, (std::vector<std::string>{"enter", "exit"}));
    Frame(InputEvent::Pointer(Type::PointerMove, {10, 10}));
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(PointerEventsTest, AMaskHidesTheHitsOfWhatLiesOutsideIt) {
    Probe* probe = ProbeAroundButton();
    probe->Owner().AddComponent<RectMask>();
    auto* layout = button->Owner().GetComponent<RectLayout>();
    layout->anchoredPosition = {200, 340};  // 1100 to 1200 high; the panel ends at 1110
    // At x 540 this point is on the button and below the panel's top edge at 1110. The next one is
    // on the button too, but above that edge, so only the mask can hide it.
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 1105}), button);
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 1150}), nullptr);
    // A disabled mask stops clipping hits, and the query shows it without a frame in between.
    probe->Owner().GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 1150}), button);
}

TEST_F(PointerEventsTest, ACanvasInsideAnotherCanvasIsHitAsPartOfItsTree) {
    auto* top = scene.CreateObject("Top")->AddComponent<Canvas>();
    top->sortingOrder = 5;
    Button* cover = AddButton(top->Owner(), {540, 960});
    GameObject* nestedObject = canvas->Owner().CreateChild("Nested");
    // If the nested canvas were sorted by its own 99 it would beat the 5 of the top canvas. It is
    // ranked with the canvas it sits in, so the cover wins.
    nestedObject->AddComponent<Canvas>()->sortingOrder = 99;
    AddButton(*nestedObject, {540, 960});
    EXPECT_EQ(PointerEvents::ButtonAt(scene, {540, 960}), cover)
        << "the nested canvas sorts with its tree's root";
    // Destroyed at once, with no frame to wait for, so `cover` must not be used from here on. Two
    // buttons remain at this point, and the check accepts either of them.
    scene.DestroyImmediate(top->Owner());
    EXPECT_NE(PointerEvents::ButtonAt(scene, {540, 960}), nullptr)
        << "a destroyed canvas leaves the hit test";
}

}  // namespace
}  // namespace Engine
