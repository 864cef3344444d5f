/*
 * Checks how a pager keeps its page list and toggles in step with children that are added, cleared
 * or destroyed. AddChild moves the object under the content at once, but the refresh it asks for
 * runs at the end of the frame: it snaps to the current page of the old list, then rebuilds the
 * list and makes toggles for it. So most counts are read only after Frame().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/ui/PageScrollRect.h"
#include "base/ui/PagedViewScene.h"
#include "support/ErrorOf.h"

namespace BaseModule::Tools::UI {
namespace {

/// Pages added, cleared and removed: the page list and the toggles follow at the end of a frame.
class PageScrollRectPagesTest : public Testing::PagedViewScene {
protected:
    /// A page made outside the content, at the canvas's corner, as a screen builds one.
    Engine::GameObject* LoosePage(int index) { return AddPage(*canvas, index); }
};

TEST_F(PageScrollRectPagesTest, ThreeChildrenAddedInOneFrameAreThreePagesAndThreeTogglesAfterItsEnd) {
    Build(0);
    Frame();
    ASSERT_EQ(pager->PagesCount(), 0);
    ASSERT_EQ(Toggles().size(), 0u);
    for (int i = 0; i < 3; ++i)
        pager->AddChild(*LoosePage(i));
    EXPECT_EQ(contentObject->ChildCount(), 3u) << "moved under the content at once";
    EXPECT_EQ(pager->PagesCount(), 0) << "pages only after the frame's end";
    // Each of the three AddChild calls brings its own refresh, and all of them run within this
    // frame.
    Frame();
    EXPECT_EQ(pager->PagesCount(), 3);
    ASSERT_EQ(Toggles().size(), 3u) << "the first refresh makes all three, the others none";
    for (Engine::Toggle* toggle : Toggles())
        EXPECT_EQ(toggle->group.Get(), pager->paginationContainer.Get());
    // The later two refreshes snap to the current page of the list the first one made.
    EXPECT_EQ(ToggleOn(), 0);
    EXPECT_TRUE(NextShown());
    Frames(3);
    EXPECT_EQ(Toggles().size(), 3u);
}

TEST_F(PageScrollRectPagesTest, ASingleRefreshWritesNoPageSoItsNewToggleWaitsForTheNextChange) {
    Build(0);
    Frame();
    pager->AddChild(*LoosePage(0));
    Frame();
    ASSERT_EQ(pager->PagesCount(), 1);
    ASSERT_EQ(Toggles().size(), 1u);
    EXPECT_EQ(ToggleOn(), -1) << "its snap ran on the empty list";
    // The list now holds the page, so this snap can switch on the toggle that the refresh could
    // not.
    pager->SnapTo(0, true);
    EXPECT_EQ(ToggleOn(), 0);
}

TEST_F(PageScrollRectPagesTest, ARefreshFirstPutsTheCurrentPageAtTheOriginAtOnce) {
    Build(3);
    Frame();
    pager->SnapTo(1, false);
    EXPECT_FLOAT_EQ(X(), -400);
    content->anchoredPosition = {-520, 0};  // left between pages by something else
    // The refresh snaps before it takes in the fourth page, so the content goes from -520 back to
    // page 1 at -400 without a glide.
    pager->AddChild(*LoosePage(3));
    Frame();
    EXPECT_FLOAT_EQ(X(), -400) << "snapped to page 1 of the list as it stood";
    EXPECT_FALSE(pager->IsMovingToPage());
    EXPECT_EQ(pager->PagesCount(), 4);
    EXPECT_EQ(Toggles().size(), 4u);
    EXPECT_EQ(pager->CurrentPage(), 1);
}

TEST_F(PageScrollRectPagesTest, ClearForgetsThePagesAndDestroysPagesAndTogglesAtTheFrameEnd) {
    Build(3);
    Frame();
    pager->NextPage();
    Settle();
    pager->Clear();
    EXPECT_EQ(pager->PagesCount(), 0);
    EXPECT_EQ(contentObject->ChildCount(), 3u) << "destroyed at the end of the frame";
    Frame();
    EXPECT_EQ(contentObject->ChildCount(), 0u);
    EXPECT_EQ(paginationObject->ChildCount(), 0u);
    EXPECT_EQ(pager->CurrentPage(), 1) << "the page number is not reset";

    pager->AddChild(*LoosePage(0));
    pager->AddChild(*LoosePage(1));
    Frame();
    EXPECT_EQ(pager->PagesCount(), 2);
    EXPECT_EQ(Toggles().size(), 2u) << "fresh toggles for the new pages";
    pager->NextPage();
    // The kept page number 1 is already the last of two pages; one further would be 2, which is
    // held at 1.
    EXPECT_EQ(pager->CurrentPage(), 1) << "clamped to the last page";
    EXPECT_EQ(ToggleOn(), 1);
    EXPECT_FALSE(NextShown());
}

TEST_F(PageScrollRectPagesTest, PagesAddedInTheFrameOfAClearAreTheOnlyPages) {
    Build(3);
    Frame();
    pager->Clear();
    // At the refresh the content still has four children, three of them awaiting destruction; only
    // the new one may be counted.
    pager->AddChild(*LoosePage(0));
    Frame();
    EXPECT_EQ(pager->PagesCount(), 1) << "the cleared pages, still there at the refresh, are no pages";
    EXPECT_EQ(contentObject->ChildCount(), 1u);
    EXPECT_EQ(Toggles().size(), 1u);
    // Only one refresh ran, and its snap found an empty list, so the toggle needs this further
    // snap to be switched on.
    pager->SnapTo(0, false);
    EXPECT_EQ(ToggleOn(), 0);
}

TEST_F(PageScrollRectPagesTest, ClearWithoutAToggleContainerThrowsAndChangesNothing) {
    Build(3, /*withButtons=*/true, /*withPagination=*/false);
    Frame();
    EXPECT_EQ(::Testing::ErrorOf<std::runtime_error>([&] { pager->Clear(); }),
              "PageScrollRect at Canvas/View cannot clear without a paginationContainer");
    // Destruction takes effect at the end of a frame, so only after one more does the count show
    // that nothing had been marked before the throw.
    Frame();
    EXPECT_EQ(pager->PagesCount(), 3);
    EXPECT_EQ(contentObject->ChildCount(), 3u);
}

TEST_F(PageScrollRectPagesTest, OnceTogglesAndPagesDifferInNumberTheTogglesAreLeftAlone) {
    Build(3);
    Frame();
    Engine::Destroy(contentObject->Child(2));
    Engine::Destroy(contentObject->Child(1));
    Frame();
    pager->AddChild(*LoosePage(1));
    Frame();
    // One page is left of three and one is added, which makes two pages against three toggles.
    // With unequal numbers the toggles are no longer written, while page number and buttons go on
    // as usual.
    EXPECT_EQ(pager->PagesCount(), 2);
    EXPECT_EQ(Toggles().size(), 3u) << "a refresh never removes toggles";
    EXPECT_EQ(ToggleOn(), 0);
    pager->NextPage();
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(ToggleOn(), 0) << "not switched";
    EXPECT_FALSE(NextShown()) << "the buttons still follow";
}

}  // namespace
}  // namespace BaseModule::Tools::UI
