// A scene's roots marked "afterFirstFrame" wait, in a run that asks, until a frame has been shown:
// then they are built at the start of the next frame, in their place among the roots, before any
// of that frame's hooks; input waiting earlier brings them first.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/loop/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/support/Probe.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Engine::Testing {
namespace {

/// Holds every frame back until told it has shown one, as the page does while pictures decode.
class HoldingRenderer final : public Renderer {
public:
    void Render(const DrawList& /*list*/) override {}
    // The loop asks this to learn whether a picture is really visible, which is not the same as
    // Render having been called.
    bool HasShownAFrame() const override { return shown; }
    bool shown = false;
};

class AfterFirstFrameShownTest : public testing::Test {
protected:
    // The marked root stands between two plain ones, so building it late at the end of the list
    // would give a different order from the file's and be noticed.
    AfterFirstFrameShownTest() {
        ::Testing::WriteTextFile(_folder.Path(), "scenes/Desk.json", R"({"objects": [
            {"name": "Terms", "components": [{"type": "Probe"}]},
            {"name": "Desk", "afterFirstFrame": true, "components": [{"type": "Probe"}]},
            {"name": "Camera", "components": [{"type": "Probe"}]}]})");
    }

    // Loads the scene with or without the waiting of marked roots. Probe has to be registered
    // before LoadScene, because the scene file names it as a component type. The last step empties
    // the hook log, so that a test sees what happens after loading.
    Runtime& Start(bool rootsAfterFirstFrame) {
        RuntimeOptions options{_folder.Path(), &_store};
        options.rootsAfterFirstFrame = rootsAfterFirstFrame;
        _runtime = std::make_unique<Runtime>(options);
        _runtime->Components().Register<Probe>();
        _runtime->LoadScene("Desk");
        HookLog::Take();
        return *_runtime;
    }
    std::vector<std::string> Roots() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < _runtime->GetScene().RootCount(); ++i)
            names.push_back(_runtime->GetScene().Root(i)->Name());
        return names;
    }
    /// The hooks of one frame that name `label`.
    static std::vector<std::string> HooksOf(const std::string& label) {
        // Take empties the whole log, so entries of other labels are lost too and a second call
        // returns nothing new. Searching backwards from position 0 can match just at the start of
        // an entry, and the colon keeps "Desk" from matching a longer label that begins with it.
        std::vector<std::string> hooks;
        for (const std::string& entry : HookLog::Take())
            if (entry.rfind(label + ":", 0) == 0)
                hooks.push_back(entry);
        return hooks;
    }

    ::Testing::TempFolder _folder;
    // Declared before the runtime so that it is destroyed after it; the runtime still saves its
    // preferences when it ends.
    MemoryPreferenceStore _store;
    std::unique_ptr<Runtime> _runtime;
};

const std::vector<std::string> kAll = {"Terms", "Desk", "Camera"};

TEST_F(AfterFirstFrameShownTest, ARunThatDoesNotAskBuildsThemWithTheRest) {
    Start(false);
    EXPECT_EQ(Roots(), kAll);
}

TEST_F(AfterFirstFrameShownTest, WithoutARendererTheyComeAtTheStartOfTheSecondFrame) {
    Runtime& runtime = Start(true);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Terms", "Camera"}));
    // With no renderer to ask, a completed frame counts as shown, so the wait ends after this one.
    runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(runtime.GetScene().Find("Desk"), nullptr) << "the first frame runs without them";
    // Drops the first frame's hooks, which leaves those of the second frame for the checks below.
    HookLog::Take();
    runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(Roots(), kAll) << "in their place in the file";
    std::vector<std::string> hooks = HooksOf("Desk");
    ASSERT_FALSE(hooks.empty());
    // Create comes first and Update follows in the same frame: the late root misses no part of the
    // frame that builds it.
    EXPECT_EQ(hooks.front(), "Desk:Create");
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "Desk:Update"), hooks.end())
        << "and take part in that frame";
    runtime.Loop().RunFrame(0.02f);
    // A third frame must not add the root again.
    EXPECT_EQ(Roots(), kAll) << "built once";
}

TEST_F(AfterFirstFrameShownTest, FramesHeldBackKeepThemWaitingUntilOneIsShown) {
    Runtime& runtime = Start(true);
    HoldingRenderer renderer;
    runtime.Loop().SetRenderer(&renderer);
    // Three frames run while the renderer reports nothing shown, so counting frames alone would
    // release the root too early.
    for (int frame = 0; frame < 3; ++frame)
        runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(runtime.GetScene().Find("Desk"), nullptr);
    // The flag turns true before the fourth frame, yet that frame still runs without Desk; the
    // fifth builds it at its start. The delay keeps the cost of building out of the frame that
    // first shows something.
    renderer.shown = true;
    runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(runtime.GetScene().Find("Desk"), nullptr) << "the shown frame itself does not wait on them";
    runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(Roots(), kAll);
}

TEST_F(AfterFirstFrameShownTest, InputBeforeAnyFrameIsShownBringsThemBeforeItIsRead) {
    Runtime& runtime = Start(true);
    HoldingRenderer renderer;
    runtime.Loop().SetRenderer(&renderer);
    runtime.Loop().RunFrame(0.02f);
    // The renderer still reports no frame shown, so this key press is the one reason for the root
    // to be built. Were it built after the input was read, a player's first press would go by
    // objects that did not exist yet.
    runtime.Loop().Input().Push(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Space));
    HookLog::Take();
    runtime.Loop().RunFrame(0.02f);
    EXPECT_EQ(Roots(), kAll);
    std::vector<std::string> hooks = HooksOf("Desk");
    ASSERT_FALSE(hooks.empty());
    // Create heads the list because the log was emptied just before this frame.
    EXPECT_EQ(hooks.front(), "Desk:Create");
}

}  // namespace
}  // namespace Engine::Testing
