/*
 * Checks what happens when a component's code throws. An ordinary exception from a hook, an event
 * listener or a routine becomes one error line with the component's type and the path of its
 * object, and the frame goes on. A LoadError or a ScriptError instead passes through to the
 * caller. The tests catch the error lines with ErrorLinesOf and compare the hook log with that of
 * a run without errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Event.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/script/ScriptRunner.h"
#include "engine/support/SceneTest.h"
#include "support/ErrorOf.h"

namespace Engine::Testing {
namespace {

using Lines = std::vector<std::string>;

/// Raises `ping` when asked, so another component's listener can throw.
class Pinger : public Component {
    ENGINE_COMPONENT(Pinger)
public:
    Event<> ping;
};

/// Listens to a pinger with a bound method that throws.
class FailingListener : public Component {
    ENGINE_COMPONENT(FailingListener)
public:
    void OnPing() { throw std::runtime_error("no answer"); }
};

/// Its creation hook meets a resource that cannot be loaded.
class NeedsAFile : public Component {
    ENGINE_COMPONENT(NeedsAFile)
protected:
    // A LoadError is not turned into an error line as a runtime_error would be; it leaves the
    // AddRoot call that set off this hook.
    void OnCreate() override { throw LoadError("templates/Missing.json: cannot be read"); }
};

/// Fails in every frame.
class FailsEachFrame : public Component {
    ENGINE_COMPONENT(FailsEachFrame)
protected:
    void OnUpdate() override { throw std::runtime_error("update failed"); }
};

class SceneHookErrors : public SceneTest {
protected:
    /// Two probes on Root/A and one on Root/B through their whole lives: creation, a frame, a focus
    /// change, deactivation and back, destruction. `fail` names a hook A's first probe throws in.
    Log LiveThrough(const std::string& fail) {
        // The tree is put together outside the scene, so the throwing callback can be set before
        // the first hook, Create, has run.
        auto root = std::make_unique<GameObject>("Root");
        GameObject* a = root->CreateChild("A");
        auto* first = a->AddComponent<Probe>();
        first->label = "A1";
        a->AddComponent<Probe>()->label = "A2";
        root->CreateChild("B")->AddComponent<Probe>();
        // Once throws a single time. Enable, for example, runs twice in this life, at creation and
        // on reactivation, but only the first run fails. An empty `fail` sets nothing and gives
        // the log to compare with.
        if (!fail.empty())
            first->Once(fail, [fail](Probe&) { throw std::runtime_error(fail + " failed"); });
        GameObject* added = scene().AddRoot(std::move(root));
        frames.Step();
        scene().BroadcastFocus(false);
        a->SetActive(false);
        a->SetActive(true);
        // Destroy takes effect at the end of a frame, so the step after it is needed to get the
        // last Disable and Destroy hooks into the log.
        Destroy(added);
        frames.Step();
        return HookLog::Take();
    }
};

TEST_F(SceneHookErrors, AHookThatThrowsIsReportedOnceAndEverythingElseRunsAsBefore) {
    const Log expected = LiveThrough("");
    ASSERT_FALSE(expected.empty());
    for (std::string hook : {"Create", "Enable", "Start", "Update", "Focus(false)", "Disable", "Destroy"}) {
        Log hooks;
        Lines errors = ::Testing::ErrorLinesOf([&] { hooks = LiveThrough(hook); });
        // The line names the type and the path, not the label A1. For Start it reads "Error in
        // Probe at Root/A: Start failed".
        EXPECT_EQ(errors, Lines{"Error in Probe at Root/A: " + hook + " failed"}) << hook;
        // The logs are equal, so the failing hook itself is logged too, and A1's later hooks run
        // as if it had succeeded.
        EXPECT_EQ(hooks, expected) << hook << ": the other hooks of the frame, and of A1, still run";
    }
}

TEST_F(SceneHookErrors, AListenerOfAComponentThatThrowsNamesTheComponent) {
    auto* pinger = scene().CreateObject("Bell")->AddComponent<Pinger>();
    auto* listener = scene().CreateObject("Ear")->CreateChild("Inner")->AddComponent<FailingListener>();
    pinger->ping.Add(listener, &FailingListener::OnPing);
    int heard = 0;
    // Added after the failing listener, so a count of 1 shows that Raise goes on to the next
    // listener after the exception.
    pinger->ping.Add([&heard] { ++heard; });
    EXPECT_EQ(::Testing::ErrorLinesOf([&] { pinger->ping.Raise(); }),
              Lines{"Error in FailingListener at Ear/Inner: no answer"});
    EXPECT_EQ(heard, 1);
}

TEST_F(SceneHookErrors, ARoutineThatThrowsNamesItsComponent) {
    Probe* probe = ProbeRoot("Timer");
    probe->StartLoggedRoutine("tick", [](int step) -> Wait {
        if (step == 1)
            throw std::runtime_error("tick failed");
        return Wait::NextFrame();
    });
    // Step 0 waits a frame and step 1 throws. Three frames leave time for another resume, so one
    // error line and no routine left mean that the failed routine was dropped.
    EXPECT_EQ(::Testing::ErrorLinesOf([&] { frames.Steps(3); }),
              Lines{"Error in Probe at Timer: tick failed"});
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(SceneHookErrors, LoadingAndScriptErrorsStillEndTheRun) {
    auto object = std::make_unique<GameObject>("Loader");
    object->AddComponent<NeedsAFile>();
    EXPECT_EQ(::Testing::ErrorOf<LoadError>([&] { scene().AddRoot(std::move(object)); }),
              "templates/Missing.json: cannot be read");

    scene().CreateObject("Broken")->AddComponent<FailsEachFrame>();
    HeadlessBackend backend;
    EngineContext::Current().Attach(backend);
    InputQueue input;
    EngineLoop loop(scene(), input);
    ScriptRunner script("test.script", "frames 2\nactive Nowhere\n", input, &backend.GetClock());
    // Validate lets the script pass: that no object is called Nowhere comes out only when its
    // second line runs.
    script.Validate();
    // Capturing starts before the run, whose script asks for two frames first. The failing update
    // is therefore reported twice, once in each frame, before the ScriptError ends the run.
    LogCapture log;
    EXPECT_EQ(::Testing::ErrorOf<ScriptError>([&] { backend.Run(loop, &script); }),
              "test.script:2: active: no object at path 'Nowhere'");
    EXPECT_EQ(log.Count(LogLevel::Error, "Error in FailsEachFrame at Broken: update failed"), 2u)
        << "the frames before the script failed went on";
}

}  // namespace
}  // namespace Engine::Testing
