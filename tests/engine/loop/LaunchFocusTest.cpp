// The launch is the application's first focus gain, on every backend: the first frame tells the scene
// unless that frame's input already says something about focus.
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/loop/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/support/Probe.h"

namespace Engine::Testing {
namespace {

TEST(LaunchFocusTest, TheFirstFrameIsAFocusGainUnlessItsInputSaysOtherwise) {
    struct Case {
        const char* name;
        std::vector<InputEvent> firstInput;
        Log heard;
    };
    // The second case guards against a doubled gain: the platform's event and the launch's own
    // must be heard as one. In the third, the loss replaces the launch gain instead of following
    // it.
    const Case cases[] = {
        {"nothing said", {}, {"App:Focus(true)"}},
        {"the platform's own gain", {InputEvent::FocusChange(true)}, {"App:Focus(true)"}},
        {"launched in the background", {InputEvent::FocusChange(false)}, {"App:Focus(false)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        // The launch happens once in a runtime's life, so each case needs a new one.
        Runtime runtime(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
        Probe* probe = runtime.GetScene().CreateObject("App")->AddComponent<Probe>();
        probe->label = "App";
        for (const InputEvent& event : c.firstInput)
            runtime.Loop().Input().Push(event);
        // Removes the hooks that adding the probe may have logged before the first frame.
        HookLog::Take();
        runtime.Loop().RunFrame(0.02f);
        // A second frame without input shows that the gain is not repeated, nor delivered late
        // after a launch in the background.
        runtime.Loop().RunFrame(0.02f);
        Log heard;
        for (const std::string& entry : HookLog::Take())
            if (entry.find("Focus") != std::string::npos)
                heard.push_back(entry);
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
}  // namespace Engine::Testing
