// The shipped scene's windows list against WindowType: opening a type no template gives fails only
// when a player reaches it, so every type must have its template, and every template a type.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

TEST(WindowTemplatesTest, EveryWindowTypeHasOneTemplateInTheScenesWindowsListAndEveryTemplateIsAType) {
    Engine::MemoryPreferenceStore store;
    GameOptions options;
    options.resources = CHECKPOINT_SOURCE_DIR "/resources";
    options.preferences = &store;
    GameHost host(options);
    BaseModule::Windows::WindowsManager& manager = LiveWindowsManager();

    std::map<int32_t, std::string> templateOf;  // id → the template giving it
    for (const Engine::TemplateRef<BaseModule::Windows::Window>& entry : manager.windows) {
        const std::string name(entry.TemplateName());
        SCOPED_TRACE("template " + name);
        const BaseModule::Windows::Window* window = entry.Get();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(TypeOf(*window).has_value()) << "its id " << window->id << " is no WindowType";
        auto [listed, added] = templateOf.emplace(window->id, name);
        EXPECT_TRUE(added) << "its id " << window->id << " is " << listed->second << "'s too";
    }
    for (const Engine::EnumName& type : kWindowTypeNames)
        EXPECT_TRUE(templateOf.contains(type.value)) << "no template has the id of " << type.name;
    EXPECT_EQ(templateOf.size(), std::size(kWindowTypeNames));
}

}  // namespace
}  // namespace Checkpoint
