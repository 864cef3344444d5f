/*
 * Checks how a paged scroll view picks a page and brings it to rest, driven by simulated drags,
 * taps and direct calls. Page n rests with the content at x = -400 * n. While the finger drags,
 * the current page is the closest one; the release picks the final page by speed and direction,
 * and a glide moves the content there over the next frames. Page number, toggles and buttons
 * change at once, so tests read them before Settle() and the content's position after it.
 */
#include "base/ui/PageScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ui/PagedViewScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace BaseModule::Tools::UI {
namespace {

using Engine::InputEvent;
using Engine::Vector2;

class PageScrollRectTest : public Testing::PagedViewScene {
protected:
    /// Presses at `from`, moves to `to` in `steps` frames and releases there: 4 steps is a quick
    /// swipe (about 0.07 s from the drag's start to the release), 20 a slow drag (0.33 s).
    void Drag(Vector2 from, Vector2 to, int steps) {
        DragWithoutRelease(from, to, steps);
        Release(to);
    }
    /// Puts page `page` at the origin at once, as if the view had come to rest there.
    void RestOn(int page) {
        pager->SnapTo(page, false);
        Frame();
    }
};

TEST_F(PageScrollRectTest, BeforeItsFirstFrameEndsTheViewFindsItsPagesAndShowsTheFirst) {
    Build(3);
    // An offset that a snap to page 0 would undo, which lets the last check tell showing a page
    // from moving to it.
    content->anchoredPosition = {-150, 0};
    EXPECT_EQ(pager->PagesCount(), 0);
    Frame();
    EXPECT_EQ(pager->PagesCount(), 3);
    EXPECT_EQ(Toggles().size(), 3u);
    EXPECT_EQ(ToggleOn(), 0);
    EXPECT_EQ(pager->CurrentPage(), 0);
    EXPECT_FALSE(PrevShown());
    EXPECT_TRUE(NextShown());
    EXPECT_FLOAT_EQ(X(), -150) << "the start shows the first page without moving the content";
}

TEST_F(PageScrollRectTest, ADragEndsWithTheContentGlidingToThePageItShouldRestOn) {
    struct Case {
        const char* what;
        int startPage;
        Vector2 from, to;
        int steps;
        int endPage;
    };
    // A slow drag goes to the closest page: 700 to 450 leaves the content at -250, 150 from page 1
    // and 250 from page 0. A quick one goes one page on from the closest: after -60 that is 0 + 1,
    // after -250 it is 1 + 1. Results are held within 0 and 2. Only an end left of the start
    // counts as forward, so a purely vertical swipe turns back.
    const Case cases[] = {
        {"slow, ending nearer page 1 than page 0", 0, {700, 960}, {450, 960}, 20, 1},
        {"slow, not far enough: back to page 0", 0, {700, 960}, {550, 960}, 20, 0},
        {"slow to the right, nearer the previous page", 1, {450, 960}, {700, 960}, 20, 0},
        {"quick and short to the left: the next page", 0, {700, 960}, {640, 960}, 4, 1},
        {"quick to the left past page 1: one beyond the closest", 0, {700, 960}, {450, 960}, 4, 2},
        {"quick to the right: the previous page", 2, {500, 960}, {560, 960}, 4, 1},
        {"quick to the right on the first page: stays", 0, {500, 960}, {560, 960}, 4, 0},
        {"quick to the left on the last page: stays", 2, {700, 960}, {640, 960}, 4, 2},
        {"quick, ending at its starting x: the previous page", 1, {540, 860}, {540, 1060}, 4, 0},
    };
    Build(3);
    Frame();
    for (const Case& c : cases) {
        // The cases share one view, so each first has to be put at rest on its own starting page.
        RestOn(c.startPage);
        Drag(c.from, c.to, c.steps);
        EXPECT_EQ(pager->CurrentPage(), c.endPage) << c.what << ": chosen at the release";
        // This holds even where the page stays the same, because the drag left the content 60 or
        // more away from it.
        EXPECT_TRUE(pager->IsMovingToPage()) << c.what;
        Settle();
        EXPECT_FALSE(pager->IsMovingToPage()) << c.what << ": the glide ends";
        EXPECT_FLOAT_EQ(X(), -kPageWidth * static_cast<float>(c.endPage)) << c.what;
        EXPECT_EQ(ToggleOn(), c.endPage) << c.what;
        EXPECT_EQ(PrevShown(), c.endPage != 0) << c.what;
        EXPECT_EQ(NextShown(), c.endPage != 2) << c.what;
        // More frames after the glide would show any leftover scroll speed carrying the content
        // off the page.
        Frames(30);
        EXPECT_FLOAT_EQ(X(), -kPageWidth * static_cast<float>(c.endPage)) << c.what << ": and stays at rest";
    }
}

TEST_F(PageScrollRectTest, WhileDraggingThePageToggleAndButtonsFollowTheClosestPage) {
    Build(3);
    Frame();
    DragWithoutRelease({700, 960}, {400, 960}, 10);  // content at -300: page 1 is 100 from the origin
    EXPECT_FLOAT_EQ(X(), -300) << "the scroll view moves the content";
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(ToggleOn(), 1);
    EXPECT_TRUE(PrevShown());
    EXPECT_TRUE(NextShown());
    // Four moves of 100 take the pointer to x = 0 and the content to -700, where page 2 is 100
    // from the origin and page 1 is 300.
    for (int i = 1; i <= 4; ++i)
        Frame(InputEvent::Pointer(InputEvent::Type::PointerMove, {400.0f - 100.0f * i, 960}));
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_EQ(ToggleOn(), 2);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(pager->IsMovingToPage()) << "nothing glides while the finger is down";
}

TEST_F(PageScrollRectTest, TheButtonsTurnOnePageAndHideAtTheEnds) {
    struct Step {
        Vector2 tap;
        int page;
        bool prevShown, nextShown;
    };
    const Step steps[] = {
        {kNextButton, 1, true, true},  {kNextButton, 2, true, false},
        {kNextButton, 2, true, false},  // the hidden button takes no tap
        {kPrevButton, 1, true, true},  {kPrevButton, 0, false, true},
    };
    Build(3);
    Frame();
    EXPECT_FALSE(PrevShown());
    EXPECT_TRUE(NextShown());
    for (const Step& step : steps) {
        Tap(step.tap);
        EXPECT_EQ(pager->CurrentPage(), step.page);
        EXPECT_EQ(ToggleOn(), step.page);
        EXPECT_EQ(PrevShown(), step.prevShown) << step.page;
        EXPECT_EQ(NextShown(), step.nextShown) << step.page;
        // The tap has already changed page, toggle and buttons; only the content needs time to
        // arrive.
        Settle();
        EXPECT_FLOAT_EQ(X(), -kPageWidth * static_cast<float>(step.page));
    }
}

TEST_F(PageScrollRectTest, WithOnePageBothButtonsHideAndEverySwipeComesBackToIt) {
    Build(1);
    Frame();
    EXPECT_FALSE(PrevShown());
    EXPECT_FALSE(NextShown());
    struct Case {
        const char* what;
        Vector2 from, to;
        int steps;
    };
    // With a single page the next, the previous and the closest page all come out as page 0, even
    // with the content 350 away.
    const Case cases[] = {
        {"quick to the left", {700, 960}, {600, 960}, 4},
        {"quick to the right", {500, 960}, {600, 960}, 4},
        {"slow and far to the left", {700, 960}, {350, 960}, 20},
    };
    for (const Case& c : cases) {
        Drag(c.from, c.to, c.steps);
        Settle();
        EXPECT_EQ(pager->CurrentPage(), 0) << c.what;
        EXPECT_NEAR(X(), 0, 0.01f) << c.what;
        EXPECT_FALSE(PrevShown()) << c.what;
        EXPECT_FALSE(NextShown()) << c.what;
    }
}

TEST_F(PageScrollRectTest, TheGlideCoversAFifthOfTheRemainingWayPerSecondOfGameTime) {
    Build(3);
    Frame();
    pager->SnapTo(1, true);
    EXPECT_EQ(pager->CurrentPage(), 1) << "the page is chosen at once";
    EXPECT_FLOAT_EQ(X(), 0) << "the content moves in the frames that follow";
    Frame();
    // A frame covers 5 times its duration of the way that remains: 5/60 of 400 is about 33.3. The
    // second frame takes the same share of the remaining 366.7, which brings the content to about
    // -63.9.
    EXPECT_NEAR(X(), -400.0f * 5 / 60, 1e-3f);
    Frame();
    EXPECT_NEAR(X(), -400.0f * (1 - (1 - 5.0f / 60) * (1 - 5.0f / 60)), 1e-3f);

    Engine::Time::SetTimeScale(0);
    float paused = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), paused) << "a paused game holds the glide";
    EXPECT_TRUE(pager->IsMovingToPage());
    Engine::Time::SetTimeScale(1);
    // The limit of 600 frames keeps a glide that does not end from hanging the test.
    int frames = 0;
    for (; frames < 600 && pager->IsMovingToPage(); ++frames)
        Frame();
    EXPECT_LT(frames, 600) << "the glide ends";
    // Covering a share of the rest only draws nearer, so the exact comparison checks that the
    // glide finishes by placing the content on the page itself.
    EXPECT_EQ(X(), -400) << "exactly on the page";
}

TEST_F(PageScrollRectTest, AScaledViewStillBringsEachPageToItsOrigin) {
    Build(3);
    view->GetTransform().SetLocalScale({0.5f, 0.5f, 1});  // about its bottom-left pivot
    Frame();
    // At half scale a page is 400 wide for the content but 200 on screen. Comparing screen
    // rectangles shows a snap that mixes up the two, and going to 2 and then 1 covers both
    // directions.
    for (int page : {2, 1}) {
        pager->SnapTo(page, false);
        Engine::Rect pageRect =
            Engine::RectLayout::ScreenRectOf(*contentObject->Child(static_cast<size_t>(page)));
        Engine::Rect viewRect = Engine::RectLayout::ScreenRectOf(*view);
        EXPECT_FLOAT_EQ(pageRect.x, viewRect.x) << page;
        EXPECT_FLOAT_EQ(pageRect.y, viewRect.y) << page;
        EXPECT_EQ(pager->CurrentPage(), page);
    }
}

TEST_F(PageScrollRectTest, ADragBegunDuringAGlideStopsItAtOnce) {
    Build(3);
    Frame();
    pager->NextPage();
    // After five frames about 0.65 of the way remains, (11/12)^5, so the glide is still running
    // when the finger comes down.
    Frames(5);
    ASSERT_TRUE(pager->IsMovingToPage());
    Frame(InputEvent::Pointer(InputEvent::Type::PointerDown, {600, 960}));
    EXPECT_TRUE(pager->IsMovingToPage()) << "a press alone is no drag";
    Frame(InputEvent::Pointer(InputEvent::Type::PointerMove, {580, 960}));
    EXPECT_FALSE(pager->IsMovingToPage());
    float held = X();
    Frames(10);
    EXPECT_FLOAT_EQ(X(), held) << "the content stays under the still finger";
}

TEST_F(PageScrollRectTest, WithoutPagesTurningDoesNothingAndADragOnlyLosesItsInertia) {
    Build(0);
    Frame();
    pager->NextPage();
    EXPECT_EQ(pager->CurrentPage(), 0);
    pager->SnapTo(2, true);
    EXPECT_FALSE(pager->IsMovingToPage());
    EXPECT_FALSE(PrevShown());
    EXPECT_FALSE(NextShown());
    Drag({700, 960}, {600, 960}, 4);
    // The release finds no page to go to, so the content stays where the finger left it; only the
    // scroll view's speed is cleared.
    float released = X();
    EXPECT_EQ(scroll->velocity, (Vector2{})) << "the snap stops the scroll view's glide";
    Frames(30);
    EXPECT_FLOAT_EQ(X(), released);
    EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(PageScrollRectTest, MissingButtonsAndPaginationAreSkipped) {
    Build(3, /*withButtons=*/false, /*withPagination=*/false);
    // Capturing begins before the first frame, so complaints made while the pager starts would be
    // seen too.
    Engine::LogCapture log;
    Frame();
    Drag({700, 960}, {640, 960}, 4);
    Settle();
    pager->NextPage();
    Settle();
    // The quick swipe turns to page 1 and NextPage to page 2, whose place is -800.
    EXPECT_EQ(pager->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(X(), -800);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(PageScrollRectTest, AViewWithoutAScrollViewIsAConfigurationError) {
    Build(3);
    // Taken away before the first frame, because that is when the pager looks for its scroll view
    // and reports the lack once.
    pager->scrollRect = nullptr;
    Engine::LogCapture log;
    Frame();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("PageScrollRect at Canvas/View needs a scrollRect with a content"),
              std::string::npos)
        << log.Lines()[0].text;
}

}  // namespace
}  // namespace BaseModule::Tools::UI
