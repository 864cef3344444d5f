/*
 * Runs small text scripts against the engine on a headless backend and checks what they do to it.
 * A script goes through Validate, which reports the first bad line by number, and then drives the
 * loop frame by frame, putting input in a queue that the loop reads. Probe components in the scene
 * record what each frame saw, while dumps and answers are read from captured standard output.
 * Since the end of a script asks the application to quit, a test with several complete runs starts
 * a new context for each, though the scene and its probe stay the same.
 */
#include "engine/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Engine {
namespace {

/// What one frame's per-frame hooks saw of the input.
struct FrameInput {
    bool backDown;
    bool backHeld;
    bool pointerDown;
    bool pointerHeld;
    bool pointerUp;
    Vector2 pointer;
};

/// Records the input of every frame and the focus changes it is told of; logs "frame N" if asked.
class InputProbe : public Component {
    ENGINE_COMPONENT(InputProbe)
public:
    std::vector<FrameInput> frames;
    std::vector<bool> focusChanges;
    bool logFrames = false;

protected:
    void OnUpdate() override {
        frames.push_back({Input::GetKeyDown(KeyCode::Back), Input::GetKey(KeyCode::Back),
                          Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                          Input::MousePosition()});
        if (logFrames)
            Log::Warning("frame " + std::to_string(frames.size()));
    }
    void OnFocusChanged(bool hasFocus) override { focusChanges.push_back(hasFocus); }
};

/// Records, frame by frame, which of the keys were pressed in it.
class KeyProbe : public Component {
    ENGINE_COMPONENT(KeyProbe)
public:
    std::vector<std::vector<KeyCode>> frames;

protected:
    void OnUpdate() override {
        // Adds a list even for a frame with no key pressed, so the index is the frame. The
        // reference stays good because frames does not grow again in this call.
        std::vector<KeyCode>& down = frames.emplace_back();
        for (int key = 0; key < kKeyCodeCount; ++key)
            if (Input::GetKeyDown(static_cast<KeyCode>(key)))
                down.push_back(static_cast<KeyCode>(key));
    }
};

/// Quits the game on the back key, as the last window does.
class Quitter : public Component {
    ENGINE_COMPONENT(Quitter)
protected:
    void OnUpdate() override {
        if (Input::GetKeyDown(KeyCode::Back))
            Application::Quit();
    }
};

class ScriptRunnerTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes first so that a context is current when the objects are created.
        StartAnotherRun();
        _probe = _scene.CreateObject("Probe")->AddComponent<InputProbe>();
        GameObject* root = _scene.CreateObject("Root");
        root->CreateChild("Hidden")->SetActive(false);
    }

    /// A fresh engine context on the headless backend: a script's end quits its run, so each run of
    /// several in one test starts in one of its own.
    void StartAnotherRun() {
        // emplace destroys the previous context before building the next. The scene and the probe
        // live on, which is why tests with several runs clear the probe's frames.
        _run.emplace();
        _run->Attach(_backend);
    }
    // A null clock stands for real time, where the clock command must fail. Bad text does not fail
    // here but in Validate.
    std::unique_ptr<ScriptRunner> Make(const std::string& text, VirtualClock* clock) {
        return std::make_unique<ScriptRunner>("test.script", text, _input, clock);
    }
    /// Validates and runs the whole script headless; returns its standard output.
    std::string Run(const std::string& text) { return Run(*Make(text, &_backend.GetClock())); }
    std::string Run(ScriptRunner& runner) {
        // Done before the capture starts, so a bad script can throw with nothing to undo.
        runner.Validate();
        testing::internal::CaptureStdout();
        try {
            _backend.Run(_loop, &runner);
        } catch (...) {
            // googletest allows one capture of standard output at a time. This one must be closed
            // before the error goes on, or the next Run in the same test would abort.
            testing::internal::GetCapturedStdout();
            throw;
        }
        return testing::internal::GetCapturedStdout();
    }
    static std::string ErrorOf(const std::function<void()>& action) {
        return Testing::ErrorOf<ScriptError>(action);
    }
    size_t FramesRun() const { return _probe->frames.size(); }

    // Members are destroyed in reverse order, and that order matters: the loop goes before the
    // queue and the scene it refers to, these before the context, and the backend attached to the
    // context last.
    HeadlessBackend _backend;
    std::optional<EngineContext> _run;
    Scene _scene;
    InputQueue _input;
    EngineLoop _loop{_scene, _input};
    InputProbe* _probe = nullptr;
};

TEST_F(ScriptRunnerTest, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
    auto runner = Make("# a script\n\n  frames 1   # one frame\n\t\n# frames 5\nbogus\n", nullptr);

    EXPECT_EQ(ErrorOf([&] { runner->Validate(); }), "test.script:6: unknown command 'bogus'");
    EXPECT_EQ(Run("# only comments\n\n   \nframes 2 # two\r\n"), "");
    EXPECT_EQ(FramesRun(), 2u);
}

TEST_F(ScriptRunnerTest, ValidateNamesTheFirstBadLine) {
    struct Case {
        std::string script;
        std::string message;
    };
    // Several rows sit just past a limit: 99999999999 does not fit in 32 bits, 1e999 overflows a
    // double, and 4e39 is over the largest float, about 3.4e38. Number parsers often accept nan,
    // but it is no length of time. The last row has two bad lines and expects the earlier.
    const Case cases[] = {
        {"frames 1\nframes\n", "test.script:2: frames: expected: frames N (a whole number)"},
        {"frames 1.5\n", "test.script:1: frames: expected: frames N (a whole number)"},
        {"frames 99999999999\n", "test.script:1: frames: expected: frames N (a whole number)"},
        {"wait\n", "test.script:1: wait: expected: wait SECONDS"},
        {"wait nan\n", "test.script:1: wait: expected: wait SECONDS"},
        {"wait 1e999\n", "test.script:1: wait: expected: wait SECONDS"},
        {"key back now\n", "test.script:1: key: expected: key back|left|right|a|d|enter|space|f11"},
        {"key Back\n", "test.script:1: key: expected: key back|left|right|a|d|enter|space|f11"},
        {"focus\n", "test.script:1: focus: expected: focus gained|lost"},
        {"clock +\n", "test.script:1: clock: expected: clock +SECONDS"},
        {"clock +-3\n", "test.script:1: clock: expected: clock +SECONDS"},
        {"clock -3\n", "test.script:1: clock: expected: clock +SECONDS"},
        {"swipe\n", "test.script:1: swipe: expected: swipe left|right|up|down"},
        {"drag 1 2 3 x\n", "test.script:1: drag: expected: drag X1 Y1 X2 Y2"},
        {"drag 1 2 3 4e39\n", "test.script:1: drag: expected: drag X1 Y1 X2 Y2"},
        {"active\n", "test.script:1: active: expected: active PATH"},
        {"active A B\n", "test.script:1: active: expected: active PATH"},
        {"dump 1\n", "test.script:1: dump: expected: dump"},
        {"frames 1\nFrames 1\nbogus\n", "test.script:2: unknown command 'Frames'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        auto runner = Make(c.script, nullptr);
        EXPECT_EQ(ErrorOf([&] { runner->Validate(); }), c.message);
    }
}

TEST_F(ScriptRunnerTest, FramesRunsExactlyThatManyFrames) {
    for (int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        StartAnotherRun();
        _probe->frames.clear();
        Run("frames " + std::to_string(count));
        EXPECT_EQ(FramesRun(), static_cast<size_t>(count));
    }
}

TEST_F(ScriptRunnerTest, WaitRunsEnoughSixtiethsOfASecondToCoverTheTime) {
    struct Case {
        const char* seconds;
        size_t frames;
    };
    // The count is seconds times 60, rounded up: 0.01 gives 0.6 and so 1 frame, 1.005 gives 60.3
    // and so 61. 0.1 gives 6 and must not become 7 through rounding errors.
    const Case cases[] = {{"0", 0},  {"0.01", 1},   {"0.1", 6},  {"0.5", 30},
                          {"1", 60}, {"1.005", 61}, {"2.5", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        StartAnotherRun();
        _probe->frames.clear();
        // The three frames ahead of it show that the wait counts from its own start, not from the
        // start of the run.
        Run(std::string("frames 3\nwait ") + c.seconds);
        EXPECT_EQ(FramesRun(), 3 + c.frames);
    }
}

TEST_F(ScriptRunnerTest, WaitCountsRealTimeSoAPausedGameDoesNotStallIt) {
    // Scaled time now stands still at 0, so a wait measured by it would not end.
    Time::SetTimeScale(0);

    Run("wait 0.5");

    EXPECT_EQ(FramesRun(), 30u);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
}

TEST_F(ScriptRunnerTest, KeyBackIsDownInExactlyOneFrame) {
    Run("frames 1\nkey back\nframes 2\nkey back\nframes 1");

    std::vector<bool> down;
    for (const FrameInput& frame : _probe->frames)
        down.push_back(frame.backDown);
    // The key command takes a frame itself: one idle frame, the press, two idle, the press, one
    // idle.
    EXPECT_EQ(down, (std::vector<bool>{false, true, false, false, true, false}));
    EXPECT_FALSE(_probe->frames.back().backHeld) << "released after its frame";
}

TEST_F(ScriptRunnerTest, EveryNamedKeyIsThatKeyDownInExactlyOneFrame) {
    auto* keys = _scene.CreateObject("Keys")->AddComponent<KeyProbe>();
    Run("key left\nkey right\nkey a\nkey d\nkey enter\nkey space\nkey f11\nkey back\n");

    using K = KeyCode;
    std::vector<std::vector<KeyCode>> expected;
    // Each key is released in the frame the next one is pressed in: one key down a frame.
    for (KeyCode key : {K::Left, K::Right, K::A, K::D, K::Enter, K::Space, K::F11, K::Back})
        expected.push_back({key});
    EXPECT_EQ(keys->frames, expected);
}

TEST_F(ScriptRunnerTest, FocusChangesReachComponentsAndTheApplication) {
    Run("focus lost");
    EXPECT_EQ(_probe->focusChanges, (std::vector<bool>{false}));
    EXPECT_FALSE(Application::HasFocus());

    StartAnotherRun();
    // Starts this run without focus, so that gaining it is a change. The probe does not hear of
    // this call; the false in the list below is left from the first run.
    Application::SetFocus(false);
    Run("focus gained\nframes 1");
    EXPECT_EQ(_probe->focusChanges, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::HasFocus());
}

TEST_F(ScriptRunnerTest, ClockMovesTheWallTimeButNotTheTicks) {
    VirtualClock& clock = _backend.GetClock();
    double wall = clock.WallTimeSeconds();
    int64_t ticks = clock.TicksMs();

    Run("clock +3600\nclock +0.5");

    EXPECT_EQ(FramesRun(), 0u);
    EXPECT_DOUBLE_EQ(clock.WallTimeSeconds(), wall + 3600.5);
    EXPECT_EQ(clock.TicksMs(), ticks);
}

TEST_F(ScriptRunnerTest, ClockFailsWhereTimeIsReal) {
    auto runner = Make("frames 1\nclock +5", nullptr);

    EXPECT_EQ(ErrorOf([&] { Run(*runner); }),
              "test.script:2: clock: the wall clock can only be moved in a headless run");
}

TEST_F(ScriptRunnerTest, AGestureIsAPressFrameSixMoveFramesAndAReleaseFrame) {
    // The default logical screen is 1080 x 1920, origin at the bottom left and y upwards.
    struct Case {
        std::string command;
        Vector2 from;
        Vector2 to;
    };
    // A swipe is centred on (540, 960) and 324 long on either axis: x from 540 - 162 = 378 to 540
    // + 162 = 702, y from 798 to 1122. The last drag ends below the screen and must not be
    // clamped.
    const Case cases[] = {
        {"swipe right", {378, 960}, {702, 960}},
        {"swipe left", {702, 960}, {378, 960}},
        {"swipe up", {540, 798}, {540, 1122}},
        {"swipe down", {540, 1122}, {540, 798}},
        {"drag 100 200 800 1500", {100, 200}, {800, 1500}},
        {"drag 10.5 0 10.5 -70", {10.5f, 0}, {10.5f, -70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        StartAnotherRun();
        _probe->frames.clear();
        Run(c.command);

        const std::vector<FrameInput>& frames = _probe->frames;
        ASSERT_EQ(frames.size(), 8u);
        EXPECT_TRUE(frames.front().pointerDown);
        EXPECT_FLOAT_EQ(frames.front().pointer.x, c.from.x);
        EXPECT_FLOAT_EQ(frames.front().pointer.y, c.from.y);
        for (size_t i = 1; i <= 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_TRUE(frames[i].pointerHeld);
            EXPECT_FALSE(frames[i].pointerDown || frames[i].pointerUp);
            // The press is step 0 and the release step 7, so move i lies i/7 of the way along: the
            // drag from x 100 to 800 passes 200, 300 and so on up to 700.
            float t = static_cast<float>(i) / 7;
            EXPECT_NEAR(frames[i].pointer.x, c.from.x + (c.to.x - c.from.x) * t, 1e-3);
            EXPECT_NEAR(frames[i].pointer.y, c.from.y + (c.to.y - c.from.y) * t, 1e-3);
        }
        EXPECT_TRUE(frames.back().pointerUp);
        EXPECT_FALSE(frames.back().pointerHeld);
        EXPECT_FLOAT_EQ(frames.back().pointer.x, c.to.x);
        EXPECT_FLOAT_EQ(frames.back().pointer.y, c.to.y);
    }
}

TEST_F(ScriptRunnerTest, ActivePrintsWhetherTheObjectIsActiveInTheHierarchy) {
    std::string out = Run("active Root\nactive Root/Hidden");

    EXPECT_EQ(out, "{\"path\":\"Root\",\"active\":true}\n{\"path\":\"Root/Hidden\",\"active\":false}\n");
}

TEST_F(ScriptRunnerTest, ActiveOnAPathThatNamesNothingFailsWithTheLineNumber) {
    EXPECT_EQ(ErrorOf([&] { Run("frames 1\n\nactive Root/Nope"); }),
              "test.script:3: active: no object at path 'Root/Nope'");
}

TEST_F(ScriptRunnerTest, EachDumpHoldsTheLogLinesSinceTheLastOne) {
    _probe->logFrames = true;

    std::string out = Run("frames 2\ndump\nframes 1\ndump\ndump");

    std::vector<nlohmann::json> dumps;
    // Takes one dump per line. Any other line on standard output would fail to parse and throw, so
    // the log must not be printed there.
    for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        dumps.push_back(nlohmann::json::parse(out.substr(start, end - start)));
    ASSERT_EQ(dumps.size(), 3u) << out;
    EXPECT_EQ(dumps[0]["log"], nlohmann::json::parse(R"([{"level": "warning", "text": "frame 1"},
                                                          {"level": "warning", "text": "frame 2"}])"));
    // A dump takes no frame of its own, or the probe would have logged more than this one line.
    EXPECT_EQ(dumps[1]["log"], nlohmann::json::parse(R"([{"level": "warning", "text": "frame 3"}])"));
    EXPECT_EQ(dumps[2]["log"], nlohmann::json::array());
}

TEST_F(ScriptRunnerTest, TheFirstDumpAlsoHoldsTheLinesLoggedBeforeTheRunnerExisted) {
    _probe->logFrames = true;
    auto runner = Make("frames 1\ndump\ndump", &_backend.GetClock());
    runner->AddEarlierLogLines({{LogLevel::Error, "at start-up"}});

    std::string out = Run(*runner);

    EXPECT_EQ(out, R"({"timeScale":1,"log":[{"level":"error","text":"at start-up"},)"
                   R"({"level":"warning","text":"frame 1"}]})"
                   "\n"
                   R"({"timeScale":1,"log":[]})"
                   "\n");
}

TEST_F(ScriptRunnerTest, ADumpIsOneLineWithTheAddedSectionsThenTimeScaleAndLog) {
    auto runner = Make("dump", &_backend.GetClock());
    runner->RegisterDumpSection("windows", [] { return std::string(R"(["Lobby"])"); });
    runner->RegisterDumpSection("profile", [] { return std::string(R"({"Coins": 3})"); });
    Time::SetTimeScale(0.5f);
    // Logged after the runner was made but before it runs, and still expected in the dump:
    // recording does not wait for the first frame.
    Log::Error("before");

    std::string out = Run(*runner);

    EXPECT_EQ(
        out,
        R"({"windows":["Lobby"],"profile":{"Coins":3},"timeScale":0.5,"log":[{"level":"error","text":"before"}]})"
        "\n");
}

TEST_F(ScriptRunnerTest, TheEndOfTheScriptAsksTheApplicationToQuit) {
    auto runner = Make("frames 1", nullptr);

    // Called by hand in place of the loop. True asks for a frame to be run; the second call finds
    // the script at its end, asks to quit and returns false.
    EXPECT_TRUE(runner->BeforeFrame());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(runner->BeforeFrame());
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ScriptRunnerTest, AGameThatQuitsBeforeTheScriptEndsSaysAtWhichLine) {
    _scene.CreateObject("Quitter")->AddComponent<Quitter>();
    LogCapture log;
    auto runner = Make("frames 1\nkey back\nframes 5\ndump\n", &_backend.GetClock());

    EXPECT_EQ(Run(*runner), "") << "the game quit before the dump";
    // The runner has to go before the log is read, so that what it logs on its way out is counted
    // too.
    runner.reset();

    EXPECT_EQ(log.Count(LogLevel::Info, "The game quit at line 2 of test.script, before the script ended"),
              1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ScriptRunnerTest, AScriptThatRunsToItsEndSaysNothingOfQuitting) {
    LogCapture log;
    // The runner inside Run is a temporary, destroyed before the log is checked.
    Run("frames 2\n");
    EXPECT_TRUE(Application::IsQuitRequested());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScriptRunnerTest, AFolderOrAMissingFileCannotBeReadAsAScript) {
    Testing::TempFolder folder;
    // On Linux a folder can be opened for reading and fails just when it is read, so a check of
    // the open alone would let it through.
    for (const std::string& path : {folder.Path().string(), folder.File("absent.script")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf([&] { ScriptRunner::FromFile(path, _input, nullptr); }),
                  path + ": cannot read the script");
    }
}

TEST_F(ScriptRunnerTest, AByteOrderMarkIsSkipped) {
    Testing::TempFolder folder;
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the f of frames is one.
    Testing::WriteTextFile(folder.Path(), "bom.script",
                           "\xEF\xBB\xBF"
                           "frames 2\n");
    auto runner = ScriptRunner::FromFile(folder.File("bom.script"), _input, &_backend.GetClock());

    EXPECT_EQ(Run(*runner), "");
    EXPECT_EQ(FramesRun(), 2u);
    // On the second line the mark's three bytes are ordinary characters and become part of the
    // command's name.
    EXPECT_EQ(ErrorOf([&] {
                  Make(
                      "frames 1\n\xEF\xBB\xBF"
                      "frames 1\n",
                      nullptr)
                      ->Validate();
              }),
              "test.script:2: unknown command '\xEF\xBB\xBF"
              "frames'")
        << "only at the start of the file";
}

TEST_F(ScriptRunnerTest, WordsFromTheScriptAreQuotedInAtMostEightyBytes) {
    const std::string eighty(80, 'x');
    std::string accents = "x";
    for (int i = 0; i < 100; ++i)
        accents += "\xC3\xA9";  // two bytes each: the 80th byte is the middle of one
    struct Case {
        std::string script;
        std::string message;
    };
    // Exactly 80 bytes are quoted whole, and the dots come on top of the limit. The accents are
    // cut at 79 bytes, the x and 39 pairs, so that no character is split and the message stays
    // valid UTF-8.
    const Case cases[] = {
        {eighty + "\n", "test.script:1: unknown command '" + eighty + "'"},
        {std::string(1'000'000, 'x') + "\n", "test.script:1: unknown command '" + eighty + "...'"},
        {accents + "\n", "test.script:1: unknown command '" + accents.substr(0, 79) + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 90));
        EXPECT_EQ(ErrorOf([&] { Make(c.script, nullptr)->Validate(); }), c.message);
    }
    EXPECT_EQ(ErrorOf([&] { Run("active " + std::string(5000, 'p') + "\n"); }),
              "test.script:1: active: no object at path '" + std::string(80, 'p') + "...'");
}

TEST_F(ScriptRunnerTest, ADumpReplacesBytesThatAreNotUtf8) {
    auto runner = Make("dump\n", &_backend.GetClock());
    // The first accented letter is valid and stays. 0xFF cannot occur in UTF-8, and 0xC3 needs a
    // second byte but a space follows, so each becomes U+FFFD, the bytes EF BF BD.
    Log::Warning("caf\xC3\xA9 \xFF\xC3 end");

    std::string out = Run(*runner);

    EXPECT_EQ(out, R"({"timeScale":1,"log":[{"level":"warning","text":"caf)"
                   "\xC3\xA9 \xEF\xBF\xBD\xEF\xBF\xBD"
                   R"( end"}]})"
                   "\n");
}

TEST_F(ScriptRunnerTest, AnAddedCommandIsCalledOncePerFrameUntilItIsDone) {
    auto runner = Make("poll 3\nframes 1", &_backend.GetClock());
    std::vector<int> calls;
    // Takes the name, a check of the arguments and the step itself. The check returns an empty
    // text if they are fine, else the message; the step relies on it when it reads args[0].
    runner->RegisterCommand(
        "poll",
        [](const std::vector<std::string>& args) { return args.size() == 1 ? "" : "expected: poll N"; },
        [&calls](ScriptRunner::Context& c) {
            calls.push_back(c.frame);
            return c.frame < std::stoi(c.line.args[0]) ? ScriptRunner::Step::NeedsFrame
                                                       : ScriptRunner::Step::Done;
        });

    Run(*runner);

    // The frame number counts the calls from 0. Calls 0 to 2 each ask for a frame and call 3
    // finishes without one: three frames, and the next line adds the fourth.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(FramesRun(), 4u);
}

TEST_F(ScriptRunnerTest, AClickThatDestroysItsOwnButtonLetsTheScriptGoOn) {
    GameObject* canvas = _scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = canvas->CreateChild("Close");
    object->AddComponent<Image>();
    // Runs in the middle of the click command, which must not depend on the button once the
    // handler has been called.
    object->AddComponent<Button>()->onClick.Add([object] { Destroy(object); });

    std::string out = Run("click Canvas/Close\nframes 1\nactive Canvas\n");
    EXPECT_EQ(_scene.Find("Canvas/Close"), nullptr);
    EXPECT_EQ(out, "{\"path\":\"Canvas\",\"active\":true}\n");
}

TEST_F(ScriptRunnerTest, ClickPressesAndReleasesAtTheButtonsCentreThroughTheInputQueue) {
    GameObject* canvas = _scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* object = canvas->CreateChild("Play");
    auto* layout = object->AddComponent<RectLayout>();
    // Both anchors are at the canvas's bottom left corner, so the anchored position is also the
    // place on the screen.
    layout->anchorMin = layout->anchorMax = {0, 0};
    layout->anchoredPosition = {300, 400};
    object->AddComponent<Image>();
    int clicks = 0;
    object->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    object->CreateChild("Label")->AddComponent<Text>()->text = "Играть";

    std::string out = Run("click Canvas/Play\ntext Canvas/Play/Label\n");
    EXPECT_EQ(clicks, 1);
    ASSERT_GE(FramesRun(), 2u);
    EXPECT_TRUE(_probe->frames[0].pointerDown);
    EXPECT_EQ(_probe->frames[0].pointer, (Vector2{300, 400}));
    EXPECT_TRUE(_probe->frames[1].pointerUp);
    EXPECT_EQ(out, "{\"path\":\"Canvas/Play/Label\",\"text\":\"Играть\"}\n");

    StartAnotherRun();  // the script's end quit the last one
    // These three scripts share one run: each fails before its end, so none asks the application
    // to quit.
    EXPECT_EQ(ErrorOf([&] { Run("click Root\n"); }), "test.script:1: click: 'Root' is not clickable");
    // This object has nothing to click either, so the message shows that being active is checked
    // first.
    EXPECT_EQ(ErrorOf([&] { Run("click Root/Hidden\n"); }),
              "test.script:1: click: 'Root/Hidden' is not active");
    EXPECT_EQ(ErrorOf([&] { Run("text Root\n"); }), "test.script:1: text: 'Root' has no text label");
}

TEST_F(ScriptRunnerTest, ClickFlipsAToggleAndDragScrollsAScrollView) {
    GameObject* canvas = _scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto place = [](GameObject* object, Vector2 centre, Vector2 size) {
        auto* layout = object->AddComponent<RectLayout>();
        layout->anchorMin = layout->anchorMax = {0, 0};
        layout->anchoredPosition = centre;
        layout->sizeDelta = size;
        object->AddComponent<Image>();
        return layout;
    };
    GameObject* toggleObject = canvas->CreateChild("Accept");
    place(toggleObject, {540, 300}, {200, 100});
    auto* toggle = toggleObject->AddComponent<Toggle>();
    GameObject* view = canvas->CreateChild("Store");
    place(view, {540, 1000}, {400, 400});
    GameObject* contentObject = view->CreateChild("Content");
    RectLayout* content = place(contentObject, {0, 0}, {1200, 400});
    // With pivot and anchors at the bottom left, position 0 puts the content's left edge on the
    // view's left edge.
    content->pivot = {0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the content stops where the drag leaves it, so its final position can be
    // checked.
    scroll->inertia = false;

    // The view spans x 340 to 740 and y 800 to 1200, so both ends of the drag lie inside it.
    Run("click Canvas/Accept\ndrag 700 1000 400 1000\n");
    EXPECT_TRUE(toggle->IsOn());
    // The pointer moves 400 - 700 = -300 and the content moves with it. Its right edge would meet
    // the view's at 400 - 1200 = -800, so the end of the content is not reached.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -300);
}

}  // namespace
}  // namespace Engine
