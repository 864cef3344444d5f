/*
 * Runs the SDL backend on the offscreen video driver, so no display is needed. The fixture
 * attaches a backend to the engine context; tests then feed it SDL events or script commands and
 * look at what comes out: pictures, queued input, the quit flag, saved preferences. Script
 * commands take effect in two steps, BeforeFrame and then the rendering of that frame, which
 * RunScript repeats by hand and Run does through the engine loop. The last test builds its own
 * backend to check what holds before and after Open.
 */
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/device/WebAddress.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/ImageLoader.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/backends/sdl/PngCodec.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/script/ScriptRunner.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    // SDL reads this variable when its video part starts, so it is set before the first fixture
    // object, and with it the backend member, is constructed.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    SdlBackendTest() {
        EngineContext::Current().Attach(backend);
        // Twice the 540x960 window in both directions, so screen and window have the same shape.
        Input::SetScreenSize(1080, 1920);
    }

    void Push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // SDL copies the event into its queue, so the local one may go out of scope before Poll.
        SDL_PushEvent(&event);
    }

    /// Runs a script the way the window's frame loop does: commands, then a frame, until it ends.
    void RunScript(ScriptRunner& runner) {
        // The limit of ten frames keeps a script that never ends from hanging the test.
        for (int frame = 0; frame < 10 && runner.BeforeFrame(); ++frame) {
            backend.Poll(input);
            backend.GetRenderer().Render(system.Build());
        }
    }

    SdlBackend backend{SdlBackendOptions{540, 960}};
    InputQueue input;
    // Declared before the render system, which is constructed from it.
    Scene scene;
    RenderSystem system{scene};
};

TEST_F(SdlBackendTest, ScreenshotCommandWritesThePngOfTheNextFrame) {
    auto* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 1, 1};
    Testing::TempFolder folder;
    std::string path = folder.File("shot.png");
    ScriptRunner runner("shots.txt", "screenshot " + path + "\n", input, nullptr);
    backend.RegisterScriptCommands(runner);
    // The commands must be registered by now, or Validate would reject the line as needing the
    // window backend.
    runner.Validate();
    RunScript(runner);

    PngCodec::Image shot = PngCodec::Decode(ReadWholeFile(path), path);
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    // Row 480, column 270 is the middle of the picture; with nothing else in the scene it shows
    // the camera's background, whose blue of 1 becomes 255.
    EXPECT_EQ(shot.pixels[480 * 540 + 270], (Color32{0, 0, 255, 255}));
}

TEST_F(SdlBackendTest, AScreenshotThatCannotBeWrittenFailsTheScriptLine) {
    // The line is well formed and fails only when the picture is written, so the error has to come
    // out of running the script, with the number of the second line.
    ScriptRunner runner("shots.txt", "frames 1\nscreenshot /no/such/folder/shot.png\n", input, nullptr);
    backend.RegisterScriptCommands(runner);
    try {
        RunScript(runner);
        FAIL() << "the script went on";
    } catch (const ScriptError& error) {
        EXPECT_NE(
            std::string(error.what()).find("shots.txt:2: screenshot: cannot write /no/such/folder/shot.png"),
            std::string::npos)
            << error.what();
    }
}

TEST_F(SdlBackendTest, ResizeCommandResizesTheWindowBeforeTheNextFrame) {
    ScriptRunner runner("resize.txt", "resize 720 720\n", input, nullptr);
    backend.RegisterScriptCommands(runner);
    runner.Validate();
    RunScript(runner);
    EXPECT_EQ(backend.GetRenderer().Fit().OutputWidth(), 720);
    EXPECT_EQ(backend.GetRenderer().Fit().OutputHeight(), 720);
}

TEST_F(SdlBackendTest, WindowCommandsCheckTheirArguments) {
    // In turn: no path, two paths, a missing height, a zero width, a height that is not a number
    // and one that is too large. Validate alone must catch them, before any frame runs.
    for (const char* line : {"screenshot", "screenshot a.png b.png", "resize 10", "resize 0 100",
                             "resize 100 x", "resize 100 20000"}) {
        ScriptRunner runner("bad.txt", std::string(line) + "\n", input, nullptr);
        backend.RegisterScriptCommands(runner);
        EXPECT_THROW(runner.Validate(), ScriptError) << line;
    }
}

TEST(SdlScriptCommandsTest, WithoutTheWindowBackendTheyAreErrorsWithTheirLine) {
    InputQueue input;
    for (const char* command : {"screenshot", "resize"}) {
        // Nothing is registered here. Two arguments suit resize but not screenshot, yet both get
        // the same message, so the missing backend is reported ahead of wrong arguments.
        ScriptRunner runner("headless.txt", std::string("frames 1\n") + command + " 1 2\n", input, nullptr);
        try {
            runner.Validate();
            ADD_FAILURE() << command << " was accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("headless.txt:2: ") + command + " needs the window backend");
        }
    }
}

TEST_F(SdlBackendTest, PolledEventsReachTheInputQueue) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event touchMouse{};
    touchMouse.type = SDL_MOUSEBUTTONDOWN;
    touchMouse.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events it makes up from touches with this id. Passing them on would count
    // one touch twice.
    touchMouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&touchMouse);
    backend.Poll(input);
    std::vector<InputEvent> events = input.Take();
    // Only the key is left, and Escape arrives as the Back key.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Back);
}

TEST_F(SdlBackendTest, RunEndsRightAfterTheScriptsLastFrame) {
    EngineLoop loop(scene, input);
    int drawn = 0;
    loop.onRender.Add([&] { ++drawn; });
    ScriptRunner runner("three.txt", "frames 3\n", input, nullptr);
    backend.Run(loop, &runner);
    EXPECT_EQ(Time::FrameCount(), 3u);
    EXPECT_EQ(drawn, 3);
    EXPECT_TRUE(Application::IsQuitRequested()) << "the script's end quits as the platform would";
    EXPECT_LE(Time::UnscaledDeltaTime(), SdlBackend::kMaxDelta);
}

TEST_F(SdlBackendTest, RunStopsWhenTheWindowIsClosed) {
    EngineLoop loop(scene, input);
    // Queued before Run starts, so the loop must notice it before its first frame and the frame
    // count stays at 0.
    Push(SDL_QUIT);
    backend.Run(loop, nullptr);
    EXPECT_EQ(Time::FrameCount(), 0u);
}

TEST_F(SdlBackendTest, ClosingTheWindowQuits) {
    Push(SDL_QUIT);
    backend.Poll(input);
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(SdlBackendTest, GoingToTheBackgroundSavesThePreferences) {
    MemoryPreferenceStore store;
    // The backend is not handed the store; it finds it through the current context when the event
    // is polled.
    EngineContext::Current().preferences = &store;
    store.SetInt("Coins", 40);
    ASSERT_TRUE(store.HasPendingChanges());
    Push(SDL_APP_WILLENTERBACKGROUND);
    backend.Poll(input);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(store.SaveCount(), 1u);
    Push(SDL_APP_WILLENTERBACKGROUND);
    backend.Poll(input);
    EXPECT_EQ(store.SaveCount(), 1u) << "nothing pending, nothing written";
}

TEST_F(SdlBackendTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme may be in any case, but something must follow it, and a leading space is enough
    // to be refused.
    for (Case c :
         {Case{"https://example.com/terms", true}, Case{"http://example.com", true},
          Case{"HTTPS://EXAMPLE.COM", true}, Case{"https://", false}, Case{"file:///etc/passwd", false},
          Case{"javascript:alert(1)", false}, Case{"mailto:someone@example.com", false},
          Case{" https://example.com", false}, Case{"", false}})
        EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url;

    // Has to exist before the call, to catch the warning it logs.
    LogCapture log;
    Application::OpenURL("file:///etc/passwd");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Refusing to open an address that is not http or https: file:///etc/passwd"));
}

// Opened through the backends' interface, as every entry opens it: nothing before Open, and the
// rasterised art kept under the data folder given, nowhere else.
TEST(SdlBackendOpeningTest, NothingOpensBeforeOpenAndTheArtIsKeptUnderTheDataFolderGiven) {
    // This test does not use the fixture, so it chooses the offscreen driver itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Testing::TempFolder folder;
    SdlBackend backend;
    EXPECT_EQ(backend.Images(), nullptr) << "no window yet";
    backend.Open(BackendFiles{folder.Path() / "data", {}});
    ASSERT_NE(backend.Images(), nullptr);
    EXPECT_NE(backend.Screen(), nullptr) << "an open window that can be seen is drawn on";
    LoadedImage image =
        backend.Images()->Load(std::filesystem::path(CHECKPOINT_FIXTURES_DIR) / "render" / "RedSquare.svg");
    image.texture->GetPixel(0, 0);  // pictures are rasterised when their pixels are first read
    std::error_code error;
    // With an error code, a missing folder becomes a failed assertion with its reason instead of
    // an exception.
    auto kept = std::filesystem::directory_iterator(folder.Path() / "data" / "raster-cache", error);
    ASSERT_FALSE(error) << error.message();
    // A default-constructed iterator is the end, so being different from it means the folder holds
    // at least one entry.
    EXPECT_NE(kept, std::filesystem::directory_iterator{}) << "the picture was kept for the next run";
    // A backend opens once; a second Open is a caller's mistake and throws.
    EXPECT_THROW(backend.Open(BackendFiles{}), std::logic_error);
}

}  // namespace
}  // namespace Engine
