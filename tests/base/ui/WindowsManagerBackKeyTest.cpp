// The back key and the back button, through the path a player's key press takes: an input event in
// the loop's queue, read at the start of a frame, checked by the manager's per-frame hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ui/WindowsManagerFixture.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineLoop.h"
#include "engine/ui/Button.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// Adds an input queue and a frame loop to the manager fixture. Pushing a key event changes nothing
// until a frame runs and reads it, so tests open their windows, push, run a frame and then look at
// the stack, the journal and the quit request.
class WindowsManagerBackKeyTest : public WindowsManagerFixture {
protected:
    void RunFrame() { _loop.RunFrame(kFrame); }
    /// A press and release of the back key within one frame.
    void TapBack() {
        // Both events are queued before the frame, so the press has to be noticed even though the
        // key is up again when the frame has read its input.
        PressBack();
        _input.Push(Engine::InputEvent::Key(Engine::InputEvent::Type::KeyUp, Engine::KeyCode::Back));
        RunFrame();
    }
    // Leaves the key held, because no release follows, and runs no frame itself.
    void PressBack() {
        _input.Push(Engine::InputEvent::Key(Engine::InputEvent::Type::KeyDown, Engine::KeyCode::Back));
    }

    // Declared before the loop, which is constructed from it and from the base fixture's scene.
    Engine::InputQueue _input;
    Engine::EngineLoop _loop{_scene, _input};
};

// The window stays open in both rows; canExit only decides whether a quit is requested. Nothing in
// the loop body clears a request, so the row that expects none goes first.
TEST_F(WindowsManagerBackKeyTest, WithOneWindowTheBackKeyQuitsOnlyWhenTheManagerMayExit) {
    struct Case {
        bool canExit;
        bool quits;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.canExit ? "canExit" : "cannot exit");
        WindowsManager& manager = AddManager(StandardScreens(), c.canExit);
        Open(manager, WindowType::Lobby);
        RunFrame();
        // Drops the lines written while opening, so the journal read after the tap holds only what
        // the key caused.
        TakeJournal();

        TapBack();

        EXPECT_EQ(Engine::Application::IsQuitRequested(), c.quits);
        EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
        EXPECT_TRUE(TakeJournal().empty()) << "the last window is never closed by the back key";
        // Frees the place of the live manager; while this one lived, the next row's manager would
        // destroy its own object.
        Engine::DestroyImmediate(&manager.Owner());
    }
}

/// A platform that leaves at once on the back key, as a page does.
class LeavingPlatform : public Engine::Platform {
public:
    void OpenURL(std::string_view) override {}
    void Vibrate(int) override {}
    // The answer this test turns on: with false, the manager requests the quit without opening its
    // question.
    bool AsksBeforeQuitting() const override { return false; }
};

// Both rows may exit and have a question set, so only the platform differs. Where it asks, the
// first tap puts the question over the lobby and requests no quit, and a second tap takes it off
// again.
TEST_F(WindowsManagerBackKeyTest, OnTheLastWindowTheQuitQuestionOpensWhereThePlatformAsks) {
    LeavingPlatform page;
    struct Case {
        const char* name;
        Engine::Platform* platform;
        bool quits;
        Strings stack;
    };
    const Case cases[] = {
        {"a desktop asks", nullptr, false, {"Lobby", "MostWanted"}},
        {"a page leaves", &page, true, {"Lobby"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null platform selects the default one, which asks.
        Engine::Application::SetPlatform(c.platform);
        WindowsManager& manager = AddManager(StandardScreens(), true);
        manager.quitQuestion = WindowId(WindowType::MostWanted);
        Open(manager, WindowType::Lobby);
        RunFrame();

        TapBack();

        EXPECT_EQ(Engine::Application::IsQuitRequested(), c.quits);
        EXPECT_EQ(Stack(manager), c.stack);
        if (!c.quits) {
            // Back on the question closes it: the game goes on.
            TapBack();
            EXPECT_EQ(Stack(manager), Strings{"Lobby"});
            EXPECT_FALSE(Engine::Application::IsQuitRequested());
        }
        // The page platform is a local of this test, so the application must not keep pointing at
        // it.
        Engine::Application::SetPlatform(nullptr);
        Engine::DestroyImmediate(&manager.Owner());
    }
}

// The manager may exit here, so the missing quit request comes from the empty stack and not from a
// lack of permission.
TEST_F(WindowsManagerBackKeyTest, WithNoWindowTheBackKeyDoesNothing) {
    WindowsManager& manager = AddManager(StandardScreens(), true);

    TapBack();

    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(manager.OpenWindows().empty());
}

TEST_F(WindowsManagerBackKeyTest, WithTwoWindowsTheBackKeyReachesTheTopWindowsOverrides) {
    WindowsManager& manager = AddManager(StandardScreens(), true);
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::Result);
    RunFrame();
    TakeJournal();

    TapBack();

    // The window's own override runs first and leads to its Close, then the window below is
    // enabled. The last two lines belong to the same frame, which runs the deferred destroys at
    // its end.
    EXPECT_EQ(TakeJournal(), (Strings{"back Result", "close Result", "onClosed Result", "enable Lobby",
                                      "disable Result", "destroy Result"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

// Three windows are open so that a second step back would show: the press closes Result in the
// first frame, and the second frame, with the key still down but no new press, must leave Game
// open.
TEST_F(WindowsManagerBackKeyTest, AHeldBackKeyGoesBackOnceAndAFrameWithoutItNotAtAll) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::Game);
    Open(manager, WindowType::Result);
    RunFrame();
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Game", "Result"}));

    PressBack();
    RunFrame();
    RunFrame();

    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Game"}));
}

TEST_F(WindowsManagerBackKeyTest, ClickingTheBackButtonClosesTheWindowThroughOnBackButtonPressed) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Window* result = Open(manager, WindowType::Result);
    // The template's field pointed at the template's own child, so the copy's field has to point
    // at the matching child of the copy.
    Engine::Button* button = result->backButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(&button->Owner(), result->Owner().Find("Back")) << "the copy's own button, not the template's";
    TakeJournal();

    button->Click();

    // No frame has run since the click, so the window is off the stack but its disable and destroy
    // lines are not written yet.
    EXPECT_EQ(TakeJournal(), (Strings{"back Result", "close Result", "onClosed Result", "enable Lobby"}));
    EXPECT_EQ(Stack(manager), (Strings{"Lobby"}));
}

// Raises the event on the template itself while a copy is open. The copy must not share the
// template's listeners, or this would close it.
TEST_F(WindowsManagerBackKeyTest, TheTemplatesBackButtonDoesNotReachTheOpenWindow) {
    WindowsManager& manager = AddManager();
    Open(manager, WindowType::Lobby);
    Open(manager, WindowType::Result);
    TakeJournal();

    Template("Result").Find("Back")->GetComponent<Engine::Button>()->onClick.Raise();

    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(Stack(manager), (Strings{"Lobby", "Result"}));
}

}  // namespace
}  // namespace Testing
