// Start-up through the real main scene of the resource folder, as the binary runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ApplicationController.h"
#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/device/Application.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "screens/WindowType.h"

namespace Checkpoint {
namespace {

using Strings = std::vector<std::string>;

class StartUpTest : public testing::Test {
protected:
    // Points the host at this fixture's store and backend, so a test can prepare the store
    // beforehand and inspect it after the host is gone.
    GameOptions Options() {
        GameOptions options;
        options.resources = CHECKPOINT_SOURCE_DIR "/resources";
        options.preferences = &_store;
        options.platform = &_backend;
        return options;
    }

    static Strings WindowStack() {
        Strings names;
        auto* manager = BaseModule::Windows::WindowsManager::Instance();
        // Gives a readable failure instead of a null dereference when there is no manager.
        if (!manager)
            return {"no manager"};
        for (BaseModule::Windows::Window* window : manager->OpenWindows())
            names.push_back(WindowTypeName(window->id));
        return names;
    }

    Engine::MemoryPreferenceStore _store;
    Engine::HeadlessBackend _backend;
};

TEST_F(StartUpTest, TheFirstWindowDependsOnTheTermsAgreementFlag) {
    struct Case {
        const char* name;
        bool flagStored;
        int32_t value;
        Strings stack;
    };
    // A missing flag and a stored 0 both lead to the licence window, so the value counts and not
    // the presence of the key.
    const Case cases[] = {
        {"fresh store", false, 0, {"License"}},
        {"agreement shown", true, 1, {"Lobby"}},
        {"stored as 0", true, 0, {"License"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by the cases, so it is emptied first; the previous host has already
        // been destroyed at the end of its loop pass.
        _store.DeleteAll();
        if (c.flagStored)
            _store.SetInt(PreferenceKeys::LicenseAgreementShown, c.value);
        GameHost host(Options());

        EXPECT_EQ(WindowStack(), c.stack);
        // Two frames show that the opening window stays and nothing else opens over it.
        _backend.Step(host.Loop());
        _backend.Step(host.Loop());
        EXPECT_EQ(WindowStack(), c.stack);
        // A window copy is found under the manager by its template's name.
        EXPECT_NE(host.GetScene().Find("WindowsManager/" + c.stack.front()), nullptr);
    }
}

TEST_F(StartUpTest, StartUpSeedsTheSharedGeneratorWith31231242) {
    // Another seed first, so that a match cannot come from state left by an earlier test.
    Engine::Random::InitState(1);
    GameHost host(Options());

    Engine::RandomGenerator expected(31231242);
    for (int draw = 0; draw < 5; ++draw)
        EXPECT_EQ(Engine::Random::NextUInt(), expected.NextUInt()) << "draw " << draw;
}

TEST_F(StartUpTest, StartUpSwitchesVerticalSyncOffAndRunsAtTheDesignedFrameRate) {
    // Both values differ from the expected 0 and 60, so the checks fail unless start-up sets them.
    Engine::Application::SetVSyncCount(1);
    Engine::Application::SetTargetFrameRate(30);
    GameHost host(Options());

    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

TEST_F(StartUpTest, TheSceneCreatesTheManagerBeforeTheControllerAsksItForAWindow) {
    GameHost host(Options());

    auto* controller = host.GetScene().FindObjectOfType<ApplicationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->windowsManager.Get(), BaseModule::Windows::WindowsManager::Instance());
    EXPECT_TRUE(host.GetScene().IsKeptAcrossLoads(controller->windowsManager->Owner()));
}

TEST_F(StartUpTest, TheHostLeavesNoServicePointingIntoItAfterItIsGone) {
    { GameHost host(Options()); }

    // The host was destroyed at the closing brace above, and the three lookups must not find
    // anything it installed.
    EXPECT_FALSE(Engine::Preferences::HasStore());
    EXPECT_FALSE(Engine::Resources::HasCurrent());
    EXPECT_EQ(BaseModule::Windows::WindowsManager::Instance(), nullptr);
}

TEST_F(StartUpTest, TheHostSavesPendingPreferencesWhenItGoes) {
    {
        GameHost host(Options());
        // No save follows in the test, so the change is still pending when the closing brace
        // destroys the host.
        _store.SetInt(PreferenceKeys::Coins, 5);
    }
    EXPECT_FALSE(_store.HasPendingChanges());
    EXPECT_GE(_store.SaveCount(), 1u);
}

}  // namespace
}  // namespace Checkpoint
