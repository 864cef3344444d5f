#include "engine/loop/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Scene.h"

namespace Engine {
namespace {

TEST(RuntimeTest, SetsUpEveryServiceAndUnhooksThemAtItsEnd) {
    MemoryPreferenceStore store;
    auto runtime = std::make_unique<Runtime>(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
    EXPECT_EQ(&Resources::Current(), &runtime->GetResources());
    EXPECT_EQ(&AssetLibrary::Current(), &runtime->Assets());
    EXPECT_EQ(&TemplateLibrary::Current(), &runtime->Templates());
    EXPECT_EQ(&Preferences::Store(), &store);
    EXPECT_EQ(Scene::Current(), &runtime->GetScene());
    EXPECT_TRUE(runtime->Components().Contains("Button")) << "the engine's components come registered";

    runtime->Loop().RunFrame(0.5f);
    EXPECT_EQ(Time::FrameCount(), 1u);
    store.SetInt("written", 1);
    runtime.reset();

    EXPECT_EQ(store.SaveCount(), 1u) << "pending preferences are saved as the platform's quit would";
    EXPECT_FALSE(Resources::HasCurrent());
    EXPECT_FALSE(AssetLibrary::HasCurrent());
    EXPECT_FALSE(TemplateLibrary::HasCurrent());
    EXPECT_FALSE(Preferences::HasStore());
    EXPECT_EQ(Scene::Current(), nullptr);
}

TEST(RuntimeTest, ASecondRuntimeStartsFromAFreshClock) {
    MemoryPreferenceStore store;
    {
        Runtime first(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
        first.Loop().RunFrame(0.5f);
    }
    Runtime second(RuntimeOptions{CHECKPOINT_FIXTURES_DIR "/resources", &store});
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
}

}  // namespace
}  // namespace Engine
