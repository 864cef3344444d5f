// The resource folder the game ships, loaded whole. Templates load when the game first uses them, so a
// broken one that no start-up screen needs would otherwise surface only when a player reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "support/ErrorOf.h"

namespace Checkpoint {
namespace {

const std::filesystem::path kResources = CHECKPOINT_SOURCE_DIR "/resources";

/// Reads every template field it visits, so the template it names is loaded and its root checked for
/// the part the field declares; everything else is left alone.
class TemplateFieldReader final : public Engine::FieldVisitor {
public:
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view, int32_t&) override {}
    void Value(std::string_view, float&) override {}
    void Value(std::string_view, std::string&) override {}
    void Value(std::string_view, Engine::Vector2&) override {}
    void Value(std::string_view, Engine::Vector3&) override {}
    void Value(std::string_view, Engine::Color&) override {}
    void Enum(std::string_view, int32_t&, std::span<const Engine::EnumName>) override {}
    void Reference(std::string_view name, Engine::RefField field) override {
        if (!field.source || !*field.source)
            return;
        ++read;
        EXPECT_NE((*field.source)->Target(field.pick, field.typeName), nullptr) << "field " << name;
    }
    void Asset(std::string_view, Engine::AssetField) override {}
    void BeginArray(std::string_view, size_t&) override {}
    void EndArray() override {}
    void BeginRecord(std::string_view) override {}
    void EndRecord() override {}

    int read = 0;
};

void ReadTemplateFields(const Engine::GameObject& object, TemplateFieldReader& reader) {
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        object.ComponentAt(i)->VisitAllFields(reader);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        ReadTemplateFields(*object.Child(i), reader);
}

/// The names of the .json files in a folder, sorted.
std::vector<std::string> JsonNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedResourcesTest : public testing::Test {
protected:
    ShippedResourcesTest() {
        GameOptions options;
        options.resources = kResources;
        options.preferences = &_store;
        _host = std::make_unique<GameHost>(options);
    }

    Engine::MemoryPreferenceStore _store;
    std::unique_ptr<GameHost> _host;
};

TEST_F(ShippedResourcesTest, EveryTemplateAndSceneLoadsAndEveryTemplateFieldNamesATemplateWithItsPart) {
    TemplateFieldReader reader;
    const std::vector<std::string> templates = JsonNamesIn(kResources / "templates");
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        SCOPED_TRACE("template " + name);
        ReadTemplateFields(_host->Templates().Get(name), reader);
    }
    for (const std::string& name : JsonNamesIn(kResources / "scenes")) {
        SCOPED_TRACE("scene " + name);
        for (const auto& root : _host->Templates().BuildScene(name))
            ReadTemplateFields(*root, reader);
    }
    EXPECT_GT(reader.read, 0) << "the shipped files name templates in fields";
}

TEST_F(ShippedResourcesTest, TheWindowsManagersWindowsHaveDistinctIds) {
    auto* manager = BaseModule::Windows::WindowsManager::Instance();
    ASSERT_NE(manager, nullptr);

    // An id no window has makes the manager read its whole list.
    std::string error = ::Testing::ErrorOf<std::runtime_error>([&] { manager->OpenWindow(-1); });
    EXPECT_EQ(error.rfind("Window with id -1 not assign in windows manager", 0), 0u) << error;
}

}  // namespace
}  // namespace Checkpoint
