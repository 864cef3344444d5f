/*
 * Checks how the window manager stacks, hides, queues and destroys windows. Tests open and close
 * windows by id and then compare the labels on the stack, the windows that are active and the
 * journal the windows write from their hooks. Closing takes a window off the stack at once, but
 * its object lives until the end of the frame, so the disable and destroy lines of a closed window
 * appear only after EndFrame. Reading the journal through TakeJournal also empties it, which is
 * why many tests call it just before the step they examine.
 */
#include "base/ui/WindowsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/ui/WindowsManagerFixture.h"
#include "engine/core/Object.h"
#include "support/ErrorOf.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class WindowsManagerTest : public WindowsManagerFixture {};

// The copy is created and enabled before Show receives the parameters, so a window can rely on its
// creation hook having run. It becomes a child of the manager under its template's name, while the
// template itself stays out of the scene.
TEST_F(WindowsManagerTest, OpenWindowCreatesACopyUnderTheManagerShowsItThenPushesIt) {
    WindowsManager& manager = AddManager();
    Window* lobby = Open(manager, WindowType::Lobby, std::string("hello"));

    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(&lobby->Owner(), _scene.Find("WindowsManager/Lobby"));
    EXPECT_NE(&lobby->Owner(), &Template("Lobby"));
    EXPECT_EQ(lobby->Manager(), &manager);
    EXPECT_EQ(TakeJournal(), (Strings{"create Lobby", "enable Lobby", "show Lobby hello"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
    EXPECT_EQ(manager.GetOpennedWindow(WindowId(WindowType::Lobby)), lobby);
}

TEST_F(WindowsManagerTest, AWindowWhoseShowFailsIsDestroyedAndTheFailureReachesTheCaller) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    // Set after the lobby has opened, so only the next window fails.
    WindowJournal::OnShow() = [](Window&) { throw std::invalid_argument("wrong parameters"); };
    TakeJournal();

    EXPECT_THROW(Open(manager, WindowType::ProhibitedItems), std::invalid_argument);

    // The destroy lines are here without EndFrame: a window that fails to show is destroyed at
    // once, not at the end of the frame. It never reached the stack, so the lobby below needs no
    // change.
    EXPECT_EQ(TakeJournal(),
              (Strings{"create ProhibitedItems", "enable ProhibitedItems", "show ProhibitedItems -",
                       "disable ProhibitedItems", "destroy ProhibitedItems"}));
    EXPECT_EQ(_scene.Find("WindowsManager/ProhibitedItems"), nullptr);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
}

// The hook runs inside OpenWindow, between Show and the push, so code called from Show cannot find
// its own window through the manager.
TEST_F(WindowsManagerTest, ShowSeesThePreviousTopStillOnTopAndNotTheNewWindow) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Strings seen;
    WindowJournal::OnShow() = [&](Window& shown) {
        seen = Stack(manager);
        seen.push_back(manager.GetOpennedWindow(shown.id) ? "found" : "not found");
    };

    Open(manager, WindowType::ProhibitedItems);

    EXPECT_EQ(seen, (Strings{"Lobby", "not found"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
}

// A pop-up does not disable the window it covers; only a non-pop-up does.
TEST_F(WindowsManagerTest, PopupOverNonPopupLeavesBothActive) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);

    EXPECT_EQ(ActiveWindows(manager), (Strings{"Lobby", "ProhibitedItems"}));
}

TEST_F(WindowsManagerTest, PopupOverPopupReturnsNoneCreatesNothingAndWaits) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    // Counted before the request, so an unchanged number proves that no copy was made for the
    // waiting pop-up.
    size_t children = manager.Owner().ChildCount();
    TakeJournal();

    // Null is the normal answer for a request that was queued, so callers have to expect it.
    EXPECT_EQ(Open(manager, WindowType::MostWanted, std::string("wanted")), nullptr);

    EXPECT_EQ(manager.Owner().ChildCount(), children);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
}

TEST_F(WindowsManagerTest, QueuedPopupOpensWhenTheTopPopupClosesWithTheParametersOfItsRequest) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    std::string parameter = "given at request time";
    Open(manager, WindowType::MostWanted, parameter);
    // The request holds its own copy of the string, so this change must not reach the window.
    parameter = "changed later";
    TakeJournal();

    Close(manager, WindowType::ProhibitedItems);

    // The window below is not re-activated on the way: the request opens straight over it.
    EXPECT_EQ(TakeJournal(),
              (Strings{"create MostWanted", "enable MostWanted", "show MostWanted given at request time"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "MostWanted"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 0u);
    EndFrame();
    // The closed pop-up stayed enabled until the end of the frame, so its disable line comes after
    // the next pop-up has been shown.
    EXPECT_EQ(TakeJournal(), (Strings{"disable ProhibitedItems", "destroy ProhibitedItems"}));
}

// The exception leaves through the Close that served the queue. By then the request has been taken
// out, so it is not tried again, and the closed pop-up must still be destroyed.
TEST_F(WindowsManagerTest, AQueuedPopupThatFailsToOpenLeavesTheClosedOneGoingAsUsual) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::MostWanted);
    WindowJournal::OnShow() = [](Window&) { throw std::invalid_argument("wrong parameters"); };
    TakeJournal();

    EXPECT_THROW(Close(manager, WindowType::ProhibitedItems), std::invalid_argument);
    // Clears the failing hook before the rest of the test.
    WindowJournal::OnShow() = nullptr;
    EndFrame();

    EXPECT_EQ(_scene.Find("WindowsManager/ProhibitedItems"), nullptr) << "nothing alive off the stack";
    EXPECT_EQ(_scene.Find("WindowsManager/MostWanted"), nullptr);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 0u);
}

// Each close serves one request, because the pop-up it opens is then the one on top and the rest
// go on waiting. A is served before B, and the last close finds an empty queue.
TEST_F(WindowsManagerTest, TwoQueuedPopupsAreServedOneAtATimeInTheOrderAsked) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::MostWanted, std::string("A"));
    Open(manager, WindowType::MostWantedCaptured, std::string("B"));
    ASSERT_EQ(manager.QueuedPopupCount(), 2u);

    Close(manager, WindowType::ProhibitedItems);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "MostWanted"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);

    Close(manager, WindowType::MostWanted);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "MostWantedCaptured"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 0u);

    Close(manager, WindowType::MostWantedCaptured);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
    Strings shown;
    // The journal was never emptied in this test, so it gives the order of every Show from the
    // first window on.
    for (const std::string& entry : WindowJournal::Entries())
        if (entry.starts_with("show "))
            shown.push_back(entry);
    EXPECT_EQ(shown, (Strings{"show Lobby -", "show ProhibitedItems -", "show MostWanted A",
                              "show MostWantedCaptured B"}));
}

// One request waits through three closes. Closing Game brings the old pop-up back on top, and
// closing the lobby removes a window from below; neither serves the request. Only closing the
// pop-up does, even though the stack is then empty.
TEST_F(WindowsManagerTest, ClosingANonPopupNeverServesTheQueue) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::MostWanted);
    Open(manager, WindowType::Game);  // hides the pop-up, which stays in the stack
    ASSERT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems", "Game"}));

    Close(manager, WindowType::Game);
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);

    Close(manager, WindowType::Lobby);
    EXPECT_EQ(Stack(manager), (Strings{"ProhibitedItems"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);

    Close(manager, WindowType::ProhibitedItems);
    EXPECT_EQ(Stack(manager), (Strings{"MostWanted"}));
}

// The lobby is disabled before Game is created, and enabled again as soon as Game closes. Closing
// through the manager writes no close or onClosed line.
TEST_F(WindowsManagerTest, NonPopupOverAWindowThatStaysHidesItAndClosingShowsItAgain) {
    WindowsManager& manager = AddManager();
    Window* lobby = Open(manager, WindowType::Lobby);
    TakeJournal();

    Open(manager, WindowType::Game);
    EXPECT_EQ(TakeJournal(), (Strings{"disable Lobby", "create Game", "enable Game", "show Game -"}));
    EXPECT_FALSE(lobby->Active());
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Game"}));

    Close(manager, WindowType::Game);
    EXPECT_EQ(TakeJournal(), (Strings{"enable Lobby"}));
    EXPECT_TRUE(lobby->Active());
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
    EXPECT_NE(_scene.Find("WindowsManager/Game"), nullptr) << "destroyed at the end of the frame, not before";
    EndFrame();
    EXPECT_EQ(TakeJournal(), (Strings{"disable Game", "destroy Game"}));
    EXPECT_EQ(_scene.Find("WindowsManager/Game"), nullptr);
}

TEST_F(WindowsManagerTest,
       NonPopupOverAWindowThatDoesNotStayClosesItWithoutOnClosedAfterReactivatingTheOneBelow) {
    // License is the window that does not stay. Opening Game first removes it, which enables the
    // lobby, and only then creates Game. Nothing disables the lobby after that, so it remains
    // active under Game.
    WindowsManager& manager = AddManager();
    Window* lobby = Open(manager, WindowType::Lobby);
    Window* license = Open(manager, WindowType::License);
    // The id is kept because the window pointer is no longer usable once the frame has ended.
    Engine::ObjectId licenseObject = license->Owner().Id();
    TakeJournal();

    Open(manager, WindowType::Game);

    EXPECT_EQ(TakeJournal(), (Strings{"enable Lobby", "create Game", "enable Game", "show Game -"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Game"}));
    EXPECT_TRUE(lobby->Active());
    EndFrame();
    EXPECT_EQ(TakeJournal(), (Strings{"disable License", "destroy License"}));
    EXPECT_FALSE(Engine::Object::IsAlive(licenseObject));
}

// Opening Game removes the pop-up on top, and that removal serves the queue like any other close
// of a top pop-up. MostWanted therefore opens over the lobby first, and Game goes on top of it.
TEST_F(WindowsManagerTest, NonPopupOverAPopupThatDoesNotStayServesTheWaitingRequestBeforeOpening) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::MostWantedCaptured);
    Open(manager, WindowType::MostWanted, std::string("waiting"));
    TakeJournal();

    Open(manager, WindowType::Game);

    EXPECT_EQ(TakeJournal(), (Strings{"create MostWanted", "enable MostWanted", "show MostWanted waiting",
                                      "create Game", "enable Game", "show Game -"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "MostWanted", "Game"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 0u);
}

// Result is on top and is not a pop-up, so removing Game from the middle activates nothing.
TEST_F(WindowsManagerTest, ClosingALowerWindowRemovesItWhereItStandsAndLeavesTheOthers) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::Game);
    Open(manager, WindowType::Result);
    TakeJournal();

    Close(manager, WindowType::Game);

    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Result"}));
    EXPECT_EQ(ActiveWindows(manager), (Strings{"Result"}));
    EXPECT_TRUE(TakeJournal().empty());
    EndFrame();
    // No disable line: Game was already disabled when Result opened over it.
    EXPECT_EQ(TakeJournal(), (Strings{"destroy Game"}));
}

// With a pop-up on top, the window visible behind it is the one being closed. The search goes down
// from the top past ProhibitedItems and finds the lobby, which Game had hidden, and enables it.
TEST_F(WindowsManagerTest, ClosingALowerWindowUnderAPopupActivatesTheFirstNonPopupFromTheTop) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::Game);
    Open(manager, WindowType::ProhibitedItems);
    ASSERT_EQ(ActiveWindows(manager), (Strings{"Game", "ProhibitedItems"}));

    Close(manager, WindowType::Game);

    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(ActiveWindows(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(LabelOf(manager.GetFirstNotPopupWindow()), "Lobby");
}

// Game hides the first pop-up, and MostWanted opens over Game. Once Game is closed, the search
// meets only pop-ups and returns null, so the hidden one stays hidden.
TEST_F(WindowsManagerTest, WithOnlyPopupsLeftNoWindowIsTheFirstNonPopupAndNothingIsActivated) {
    WindowsManager& manager = AddManager();
    EXPECT_EQ(manager.GetFirstNotPopupWindow(), nullptr) << "empty stack";
    Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::Game);
    Open(manager, WindowType::MostWanted);
    ASSERT_EQ(ActiveWindows(manager), (Strings{"Game", "MostWanted"}));

    Close(manager, WindowType::Game);

    EXPECT_EQ(manager.GetFirstNotPopupWindow(), nullptr);
    EXPECT_EQ(Stack(manager), (Strings{"ProhibitedItems", "MostWanted"}));
    EXPECT_EQ(ActiveWindows(manager), (Strings{"MostWanted"}));
}

// The first four calls leave a hidden pop-up at the bottom with MostWanted over it. Closing
// MostWanted tries the waiting request in place of enabling the window below.
TEST_F(WindowsManagerTest, ServingTheQueueNeverReactivatesTheWindowBelowTheClosedPopup) {
    WindowsManager& manager = AddManager();
    Window* hidden = Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::Game);
    Open(manager, WindowType::MostWanted);
    Close(manager, WindowType::Game);
    Open(manager, WindowType::MostWantedCaptured, std::string("waiting"));
    ASSERT_EQ(manager.QueuedPopupCount(), 1u);

    Close(manager, WindowType::MostWanted);

    // The request now meets the hidden pop-up on top, so it waits again.
    EXPECT_FALSE(hidden->Active());
    EXPECT_EQ(Stack(manager), (Strings{"ProhibitedItems"}));
    // The count is the same as before the close, because the request was taken out and then queued
    // again.
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);
}

// An id may be open more than once: each call makes a new copy. Both the lookup and the close
// search from the bottom of the stack, so they meet the older copy first.
TEST_F(WindowsManagerTest, TwoWindowsWithOneIdAreFoundAndClosedOldestFirst) {
    WindowsManager& manager = AddManager();
    Window* older = Open(manager, WindowType::Game);
    Window* newer = Open(manager, WindowType::Game);
    ASSERT_NE(older, newer);
    const auto id = WindowId(WindowType::Game);

    EXPECT_EQ(manager.GetOpennedWindow(id), older);
    manager.CloseWindow(id);

    ASSERT_EQ(manager.OpenWindows().size(), 1u);
    EXPECT_EQ(manager.OpenWindows().front(), newer);
    EXPECT_EQ(manager.GetOpennedWindow(id), newer);
}

// The window passed in only supplies its id, so passing the newer copy closes the older one.
TEST_F(WindowsManagerTest, CloseWindowByWindowClosesTheOldestWithItsId) {
    WindowsManager& manager = AddManager();
    Window* older = Open(manager, WindowType::Game);
    Window* newer = Open(manager, WindowType::Game);

    manager.CloseWindow(*newer);

    ASSERT_EQ(manager.OpenWindows().size(), 1u);
    EXPECT_EQ(manager.OpenWindows().front(), newer);
    // No frame has ended, so both pointers are still usable and the pending flag tells which copy
    // was closed.
    EXPECT_TRUE(older->Owner().IsDestroyPending());
    EXPECT_FALSE(newer->Owner().IsDestroyPending());
}

// Result has a template but is not open, so having a template is not enough for a close to act.
// The empty journal shows that the windows on the stack were not enabled or disabled either.
TEST_F(WindowsManagerTest, CloseWindowWithAnIdNotOnTheStackDoesNothing) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    TakeJournal();

    Close(manager, WindowType::Result);
    manager.CloseWindow(42);

    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_TRUE(TakeJournal().empty());
}

// A listener can still find the closing window through the manager, since it is taken off the
// stack after the event.
TEST_F(WindowsManagerTest, CloseRaisesOnClosedWhileTheWindowIsStillOnTheStack) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Window* game = Open(manager, WindowType::Game);
    Strings stackWhenClosed;
    game->onClosed.Add([&] { stackWhenClosed = Stack(manager); });
    TakeJournal();

    // Goes through the window's own Close, which raises onClosed before the window below is
    // enabled.
    game->Close();

    EXPECT_EQ(stackWhenClosed, (Strings{"Lobby", "Game"}));
    EXPECT_EQ(TakeJournal(), (Strings{"close Game", "onClosed Game", "enable Lobby"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
}

// The id is looked up before anything changes, so a failed call hides no window, makes no copy and
// leaves the waiting request where it was.
TEST_F(WindowsManagerTest, UnknownIdThrowsAndLeavesStackAndQueueAsTheyWere) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::ProhibitedItems);
    Open(manager, WindowType::MostWanted);
    size_t children = manager.Owner().ChildCount();

    try {
        manager.OpenWindow(9);
        // Reached only if the call returns normally.
        FAIL() << "opening an unknown id must throw";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Window with id 9 not assign in windows manager");
    }

    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(ActiveWindows(manager), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(manager.QueuedPopupCount(), 1u);
    EXPECT_EQ(manager.Owner().ChildCount(), children);
}

// The id belongs to a known window type, but only the manager's list counts, so the call fails
// like one with an unknown id.
TEST_F(WindowsManagerTest, ATemplateMissingFromTheListIsAnUnknownId) {
    WindowsManager& manager = AddManager({{"Lobby", WindowId(WindowType::Lobby)}});

    EXPECT_THROW(Open(manager, WindowType::Game), std::runtime_error);
    EXPECT_TRUE(manager.OpenWindows().empty());
}

TEST_F(WindowsManagerTest, TwoTemplatesWithOneIdFailTheFirstOpeningThatReachesTheSecond) {
    // The manager reads its list in order only as far as an opening needs, so the twin further on is
    // found by the first search that gets to it.
    WindowsManager& manager = AddManager({{"Lobby", 2}, {"Game", 1}, {"OtherLobby", 2}, {"Result", 3}});

    // Game is second in the list, so the search stops before it gets to the twin and succeeds.
    EXPECT_EQ(LabelOf(Open(manager, WindowType::Game)), "Game");
    // Result is fourth, so the search has to pass OtherLobby, whose id 2 already belongs to Lobby.
    EXPECT_EQ(::Testing::ErrorOf<std::runtime_error>([&] { Open(manager, WindowType::Result); }),
              "Window with id 2 is assigned twice in windows manager");
    EXPECT_EQ(LabelOf(Open(manager, WindowType::Lobby)), "Lobby") << "the first of the two keeps its id";
    // The twin is reported once: the same request that failed above now succeeds.
    EXPECT_EQ(LabelOf(Open(manager, WindowType::Result)), "Result") << "the list is read on past the twin";
}

// Adding the manager's object to the scene is enough for both; no window has to be opened first.
TEST_F(WindowsManagerTest, TheManagerIsTheLiveOneAndKeptAcrossSceneLoads) {
    WindowsManager& manager = AddManager();

    EXPECT_EQ(WindowsManager::Instance(), &manager);
    EXPECT_TRUE(_scene.IsKeptAcrossLoads(manager.Owner()));
}

TEST_F(WindowsManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstKeepsItsStackAndQueue) {
    WindowsManager& first = AddManager();
    Open(first, WindowType::Lobby);
    Open(first, WindowType::ProhibitedItems);
    Open(first, WindowType::MostWanted);

    // Its creation hook runs while the first manager is alive, so it only marks its own object for
    // destruction. The reference stays usable until EndFrame, and the id is taken for the check
    // after it.
    WindowsManager& second = AddManager(StandardScreens(), false, "SecondManager");
    Engine::ObjectId secondObject = second.Owner().Id();
    EXPECT_EQ(WindowsManager::Instance(), &first);
    EndFrame();

    EXPECT_FALSE(Engine::Object::IsAlive(secondObject));
    EXPECT_EQ(_scene.Find("SecondManager"), nullptr);
    EXPECT_EQ(WindowsManager::Instance(), &first);
    EXPECT_EQ(Stack(first), (Strings{"Lobby", "ProhibitedItems"}));
    EXPECT_EQ(first.QueuedPopupCount(), 1u);
}

// Destroying the live manager clears the instance at once, without waiting for the frame to end. A
// later manager then takes its place and can open windows.
TEST_F(WindowsManagerTest, ADestroyedManagerMakesRoomForTheNextOne) {
    WindowsManager& first = AddManager();
    Engine::DestroyImmediate(&first.Owner());
    EXPECT_EQ(WindowsManager::Instance(), nullptr);

    WindowsManager& second = AddManager();

    EXPECT_EQ(WindowsManager::Instance(), &second);
    EXPECT_NE(Open(second, WindowType::Lobby), nullptr);
}

}  // namespace
}  // namespace Testing
