/*
 * Checks that a Runtime sets up the engine's services, makes them the current ones and takes them
 * away when it is destroyed. The static functions of Time, Input, Audio and others work on the
 * current EngineContext, and each Runtime brings its own, so state changed through them ends with
 * the runtime. The tests cover one runtime alone, two in sequence, and one made inside a context
 * already in use, which has to come back unchanged.
 */
#include "engine/loop/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/device/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

TEST(RuntimeTest, SetsUpEveryServiceAndUnhooksThemAtItsEnd) {
    MemoryPreferenceStore store;
    // Held by pointer so that reset can end the runtime in the middle of the test, while the store
    // it was given is still there to be examined.
    auto runtime = std::make_unique<Runtime>(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
    EXPECT_EQ(&Resources::Current(), &runtime->GetResources());
    EXPECT_EQ(&AssetLibrary::Current(), &runtime->Assets());
    EXPECT_EQ(&TemplateLibrary::Current(), &runtime->Templates());
    EXPECT_EQ(&Preferences::Store(), &store);
    EXPECT_EQ(Scene::Current(), &runtime->GetScene());
    EXPECT_TRUE(runtime->Components().Contains("Button")) << "the engine's components come registered";

    runtime->Loop().RunFrame(0.5f);
    EXPECT_EQ(Time::FrameCount(), 1u);
    // Written after the frame and never saved by the test, so the single save counted below comes
    // from the runtime's end.
    store.SetInt("written", 1);
    runtime.reset();

    EXPECT_EQ(store.SaveCount(), 1u) << "pending preferences are saved as the platform's quit would";
    EXPECT_FALSE(Resources::HasCurrent());
    EXPECT_FALSE(AssetLibrary::HasCurrent());
    EXPECT_FALSE(TemplateLibrary::HasCurrent());
    EXPECT_FALSE(Preferences::HasStore());
    EXPECT_EQ(Scene::Current(), nullptr);
}

/// Stands for a service of a layer above the engine.
struct Tally {
    int count = 0;
};

/// Stands for a component that must be unique in a run.
class Desk : public Component {
    ENGINE_COMPONENT(Desk)
protected:
    // Runs while the component is being added, so the object can be looked up by type as soon as
    // AddComponent returns.
    void OnCreate() override { EngineContext::Current().Unique().Register(*this); }
};

TEST(RuntimeTest, TwoRuntimesOneAfterAnotherNeverMeet) {
    MemoryPreferenceStore store;
    {
        Runtime first(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
        first.Loop().RunFrame(0.5f);
        Time::SetTimeScale(0);
        first.Input().Push(InputEvent::Key(InputEvent::Type::KeyDown, KeyCode::Back));
        // A pushed event waits in the queue until a frame reads it; without this second frame the
        // key would not count as held. The assertion that follows makes sure there is a held key
        // for the next runtime to forget.
        first.Loop().RunFrame(0.5f);
        ASSERT_TRUE(Input::GetKey(KeyCode::Back));
        Random::InitState(99);
        Application::SetFocus(false);
        Application::Quit();
        Audio::SetMuted(true);
        Audio::PlayLoop("lobby");
        // Get makes the service on first use, whereas the Find used on the second runtime just
        // looks. Calling Get there would create a new Tally and hide what is being checked.
        first.Context().Services().Get<Tally>().count = 3;
        first.GetScene().CreateObject("Desk")->AddComponent<Desk>();
        ASSERT_NE(first.Context().Unique().Get<Desk>(), nullptr);
    }
    // The first runtime is gone by now, having ended with the block above.
    Runtime second(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Back));
    EXPECT_TRUE(Application::HasFocus());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_EQ(Audio::PlayingLoop(), "");
    EXPECT_EQ(second.Context().Services().Find<Tally>(), nullptr) << "the first run's services went with it";
    EXPECT_EQ(second.Context().Unique().Get<Desk>(), nullptr);
    // The sequence starts from the seed every new run starts from, not the one the first run set.
    EXPECT_EQ(Random::NextUInt(), RandomGenerator(std::mt19937::default_seed).NextUInt());
}

TEST(RuntimeTest, ARuntimeMadeInsideAnotherContextLeavesItAsItWas) {
    // Gives the outer context values that differ from a new one's, so that a reset would be as
    // visible as a leak.
    Time::SetTimeScale(2);
    Time::BeginFrame(1);
    MemoryPreferenceStore store;
    {
        Runtime inner(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
        EXPECT_EQ(&EngineContext::Current(), &inner.Context());
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        // If the two shared a clock, the outer frame count would be 2 afterwards and not 1.
        inner.Loop().RunFrame(0.25f);
    }
    EXPECT_EQ(Time::TimeScale(), 2.0f);
    EXPECT_EQ(Time::FrameCount(), 1u);
    // The outer context had no store of its own, and the inner one's must not stay behind.
    EXPECT_FALSE(Preferences::HasStore());
}

}  // namespace
}  // namespace Engine
