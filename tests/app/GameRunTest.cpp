// The one run path every entry takes, on a backend that records what it is asked: the order of
// opening, whose language and clock the game gets, and the driver the backend is handed.
#include "app/GameRun.h"
#include "app/ScriptOrBot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/PreferenceKeys.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/Backend.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/script/ScriptRunner.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

/// Frames on the headless fixed step, with a command of its own and a language of its own.
class RecordingBackend final : public Engine::Backend {
public:
    // One entry for each Open call, so the size shows whether and how often a run opened the
    // backend.
    std::vector<Engine::BackendFiles> opened;
    int languageAsked = 0;
    int probes = 0;
    int frames = 0;

    // The tests set a data folder in their options, and the first one checks that Open receives
    // that folder and not this one.
    std::filesystem::path DataFolder() override { return "/unused"; }
    std::string PreferredLanguage() override {
        // Counted so that a test can tell a language taken from the backend (1) from one given in
        // the options (0).
        ++languageAsked;
        return "ru";
    }
    void Open(const Engine::BackendFiles& files) override { opened.push_back(files); }
    Engine::Platform& Device() override { return _headless; }
    Engine::ImageLoader* Images() override { return nullptr; }
    Engine::VirtualClock* ScriptClock() override { return &_headless.GetClock(); }
    void RegisterScriptCommands(Engine::ScriptRunner& runner) override {
        // The first function checks the arguments and returns an empty text to accept them:
        // "probe" passes, while "probe now" gets "no arguments". The second runs the command and
        // finishes in one step.
        runner.RegisterCommand(
            "probe", [](const std::vector<std::string>& args) { return args.empty() ? "" : "no arguments"; },
            [this](Engine::ScriptRunner::Context&) {
                ++probes;
                return Engine::ScriptRunner::Step::Done;
            });
    }
    void Poll(Engine::InputQueue&) override {}
    Engine::Renderer* Screen() override { return nullptr; }
    void SleepUntilEvent() override {}

private:
    void RunFrames(Engine::EngineLoop& loop, Engine::FrameDriver* driver, std::function<void()> finished) override {
        // Without a driver the loop runs until quit is requested; with one it also ends when
        // BeforeFrame returns false. The cap of 100000 counts over the backend's lifetime, as
        // frames is not reset, and keeps a run that never ends from hanging the test.
        while (!Engine::Application::IsQuitRequested() && (!driver || driver->BeforeFrame()) && frames < 100000) {
            _headless.Step(loop);
            ++frames;
        }
        // Run can be called without a callback, and calling an empty std::function would throw.
        if (finished)
            finished();
    }

    Engine::HeadlessBackend _headless;
};

class GameRunTest : public testing::Test {
protected:
    // With this flag stored as 1 the game opens on the lobby and not on the licence window, so no
    // run has to accept the terms first.
    GameRunTest() { _store.SetInt(PreferenceKeys::LicenseAgreementShown, 1); }

    RunOptions Options() {
        RunOptions options;
        options.game.resources = CHECKPOINT_SOURCE_DIR "/resources";
        options.game.preferences = &_store;
        options.dataFolder = _folder.Path();
        options.driver = ScriptOrBot;
        return options;
    }
    std::filesystem::path Script(const std::string& text) {
        std::filesystem::path path = _folder.Path() / "run.script";
        // The temporary stream is closed at the end of the statement, so the text is written out
        // before the path is handed on. A second call overwrites the same file.
        std::ofstream(path) << text;
        return path;
    }

    Testing::TempFolder _folder;
    Engine::MemoryPreferenceStore _store;
    RecordingBackend _backend;
};

TEST_F(GameRunTest, AScriptRunsWithTheBackendsCommandsOnTheBackendOpenedWithItsFiles) {
    RunOptions options = Options();
    options.script = Script("probe\nframes 3\nclock +60\nprobe\n");
    // Construction opens the backend and settles the language; frames wait for Run, which the
    // checks before it confirm.
    GameRun run(_backend, std::move(options));
    ASSERT_EQ(_backend.opened.size(), 1u);
    EXPECT_EQ(_backend.opened[0].dataFolder, _folder.Path());
    EXPECT_TRUE(std::filesystem::is_regular_file(_backend.opened[0].icon)) << _backend.opened[0].icon;
    EXPECT_EQ(_backend.languageAsked, 1) << "no language was given: the backend's is the game's";
    EXPECT_EQ(Engine::Application::SystemLanguage(), "ru");
    EXPECT_EQ(_backend.frames, 0) << "nothing runs before Run";

    bool finished = false;
    run.Run([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(_backend.probes, 2);
    EXPECT_GE(_backend.frames, 3);
}

TEST_F(GameRunTest, ABadScriptLineFailsBeforeAnyFrameNamingTheLine) {
    RunOptions options = Options();
    // The first line is valid, so zero probes below shows that the whole script is checked before
    // its first command runs.
    options.script = Script("probe\nprobe now\n");
    try {
        GameRun run(_backend, std::move(options));
        FAIL() << "the script was accepted";
    } catch (const Engine::ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find(":2"), std::string::npos) << error.what();
    }
    EXPECT_EQ(_backend.frames, 0);
    EXPECT_EQ(_backend.probes, 0);
}

TEST_F(GameRunTest, TheBotPlaysAWholeDayOnTheBackendAndTheLanguageGivenIsKept) {
    RunOptions options = Options();
    options.language = "en";
    options.autoplay = AutoplayOptions{1.0f, 1, 7};
    std::vector<std::string> lines;
    options.printDay = [&](const std::string& line) { lines.push_back(line); };
    GameRun(_backend, std::move(options)).Run();

    EXPECT_EQ(_backend.languageAsked, 0);
    EXPECT_EQ(Engine::Application::SystemLanguage(), "en");
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 matches at the start alone, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("{\"day\":1,", 0), 0u) << lines[0];
    EXPECT_EQ(_store.GetInt(PreferenceKeys::CurrentLevel, 1), 2) << "the day played was saved as over";
}

TEST_F(GameRunTest, AScriptOrABotWithNothingToMakeItsDriverIsRefusedBeforeTheBackendOpens) {
    RunOptions scripted = Options();
    scripted.script = Script("frames 1\n");
    RunOptions played = Options();
    played.autoplay = AutoplayOptions{1.0f, 1, 7};
    for (RunOptions* options : {&scripted, &played}) {
        options->driver = nullptr;
        EXPECT_THROW(GameRun(_backend, std::move(*options)), std::logic_error);
    }
    EXPECT_TRUE(_backend.opened.empty());
    EXPECT_EQ(_backend.frames, 0);
}

TEST_F(GameRunTest, TheLinesLoggedSinceLaunchReachTheScriptsFirstDump) {
    RunOptions options = Options();
    // The capture exists before the warning is logged and moves into the run with the options, so
    // the line is held until the script's dump prints it.
    options.startupLog = std::make_unique<Engine::LogCapture>();
    Engine::Log::Warning("logged before the run");
    options.script = Script("dump\n");
    GameRun run(_backend, std::move(options));
    testing::internal::CaptureStdout();
    run.Run();
    std::string dump = testing::internal::GetCapturedStdout();
    EXPECT_NE(dump.find("logged before the run"), std::string::npos) << dump;
}

}  // namespace
}  // namespace Checkpoint
