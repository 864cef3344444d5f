/*
 * Covers the catalogue that maps each item type to a look template and copies that look under a
 * holder object. The lookup is built by the creation hook, which runs when the catalogue object
 * enters the scene, so the lists have to be filled before that. Most tests build templates and
 * lists in code through the fixture; the last one reads the same structure from JSON template
 * files. A type with no look gives nullptr and leaves the holder untouched.
 */
#include "catalogue/ObjectsFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "support/ErrorOf.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

using enum ObjectsType;

/// Look templates live outside the scene, as loaded templates do.
class ObjectsFactoryTest : public testing::Test {
protected:
    // The returned reference stays valid when more templates are made: the vector may move its
    // unique_ptrs, but the objects they point to stay put. Position, scale and a child named after
    // the template give the tests something to recognise in a copy.
    Engine::GameObject& MakeTemplate(const std::string& name, Engine::Vector3 localPosition) {
        auto look = std::make_unique<Engine::GameObject>(name);
        look->GetTransform().SetLocalPosition(localPosition);
        look->GetTransform().SetLocalScale({2, 2, 2});
        look->CreateChild(name + "Part");
        _templates.push_back(std::move(look));
        return *_templates.back();
    }

    /// A catalogue whose creation hook runs when it enters the scene, after its fields are set.
    ObjectsFactory& AddFactory(std::vector<ObjectSet> desktops, std::vector<ObjectSet> hats = {}) {
        // The raw factory pointer outlives the move of its object into the scene, since only
        // ownership changes hands. Adding the root comes last because that is what triggers the
        // hook, and the hook reads the lists.
        auto object = std::make_unique<Engine::GameObject>("Catalogue");
        auto* factory = object->AddComponent<ObjectsFactory>();
        factory->desktops = std::move(desktops);
        factory->hats = std::move(hats);
        _scene.AddRoot(std::move(object));
        return *factory;
    }

    // Declared before _scene, so it is destroyed after it: the factory's look pointers don't
    // outlive their templates.
    std::vector<std::unique_ptr<Engine::GameObject>> _templates;
    Engine::Scene _scene;
};

TEST_F(ObjectsFactoryTest, CreateObjectCopiesTheLookUnderTheHolderWithItsLocalPlacement) {
    Engine::GameObject& desk = MakeTemplate("Desk2", {0, 1.5f, 0});
    ObjectsFactory& factory = AddFactory({{Desktop1, &MakeTemplate("Desk1", {})}, {Desktop2, &desk}});
    Engine::GameObject* lobbyHolder = _scene.CreateObject("LobbyDesk");
    lobbyHolder->GetTransform().SetPosition({10, 0, 0});
    // With a child already present, the copy has to land at index 1, so the last-child check below
    // can tell appending from inserting at the front.
    lobbyHolder->CreateChild("Existing");
    Engine::GameObject* checkpointHolder = _scene.CreateObject("CheckpointDesk");
    checkpointHolder->GetTransform().SetPosition({-4, 3, 0});

    // The same type is created twice under different holders, to show that one template serves
    // repeated copies.
    Engine::GameObject* inLobby = factory.CreateObject(Desktop2, lobbyHolder);
    Engine::GameObject* atCheckpoint = factory.CreateObject(Desktop2, checkpointHolder);

    ASSERT_NE(inLobby, nullptr);
    ASSERT_NE(atCheckpoint, nullptr);
    EXPECT_NE(inLobby, &desk) << "a copy, not the template";
    EXPECT_EQ(inLobby->Parent(), lobbyHolder);
    EXPECT_EQ(lobbyHolder->Child(lobbyHolder->ChildCount() - 1), inLobby) << "the last child";
    EXPECT_EQ(inLobby->Name(), "Desk2");
    // The one child is the copied "Desk2Part", so the copy includes the hierarchy below the
    // template.
    EXPECT_EQ(inLobby->ChildCount(), 1u);
    EXPECT_TRUE(inLobby->ActiveInHierarchy());
    for (Engine::GameObject* copy : {inLobby, atCheckpoint}) {
        EXPECT_EQ(copy->GetTransform().LocalPosition(), (Engine::Vector3{0, 1.5f, 0}));
        EXPECT_EQ(copy->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 2}));
    }
    // The local offset is kept and the holder's position is added: (-4, 3, 0) + (0, 1.5, 0) = (-4,
    // 4.5, 0). A copy that kept its world position instead would stay at (0, 1.5, 0).
    EXPECT_EQ(atCheckpoint->GetTransform().Position(), (Engine::Vector3{-4, 4.5f, 0}));
    EXPECT_EQ(desk.Parent(), nullptr) << "the template stays where it was";
}

TEST_F(ObjectsFactoryTest, AnItemWithoutALookCreatesNothing) {
    ObjectsFactory& factory = AddFactory({{Desktop1, &MakeTemplate("Desk1", {})}});
    Engine::GameObject* holder = _scene.CreateObject("Holder");

    // Desktop3 is missing from a list that has other entries, while OfficeHat1 belongs to a list
    // that is empty. Both take the same nullptr path.
    EXPECT_EQ(factory.CreateObject(Desktop3, holder), nullptr);
    EXPECT_EQ(factory.CreateObject(OfficeHat1, holder), nullptr);
    EXPECT_EQ(holder->ChildCount(), 0u);
}

TEST_F(ObjectsFactoryTest, LooksOfEveryCategoryAreFound) {
    ObjectsFactory& factory =
        AddFactory({{Desktop4, &MakeTemplate("Desk4", {})}}, {{OfficeHat3, &MakeTemplate("Hat3", {})}});
    Engine::GameObject* holder = _scene.CreateObject("Holder");
    // The hat comes from the second list, so the lookup has to gather more than desktops.
    ASSERT_NE(factory.CreateObject(OfficeHat3, holder), nullptr);
    EXPECT_EQ(holder->Child(0)->Name(), "Hat3");
}

TEST_F(ObjectsFactoryTest, AnItemListedTwiceFailsAtCreationAndLeavesTheCatalogueEmpty) {
    Engine::GameObject& desk = MakeTemplate("Desk1", {});
    // Built by hand instead of with AddFactory, which takes no uniforms and would add the root
    // itself, outside the error capture below.
    auto object = std::make_unique<Engine::GameObject>("Catalogue");
    auto* factory = object->AddComponent<ObjectsFactory>();
    factory->desktops = {{Desktop1, &desk}};
    factory->hats = {{OfficeHat1, &MakeTemplate("Hat1", {})}};
    // The repeated Desktop1 sits in a different list from the first one: uniqueness holds across
    // the whole catalogue, not per list.
    factory->uniforms = {{Desktop1, &MakeTemplate("Uniform1", {})}};

    // The creation hook fails; the engine reports it and goes on.
    EXPECT_EQ(
        ::Testing::ErrorLinesOf([&] { _scene.AddRoot(std::move(object)); }),
        (std::vector<std::string>{
            "Error in ObjectsFactory at Catalogue: Item Desktop1 has more than one look in the catalogue"}));
    Engine::GameObject* holder = _scene.CreateObject("Holder");
    // One duplicate discards the whole lookup: OfficeHat1 is listed only once, yet it isn't found
    // either. The factory itself is still alive and can be called.
    EXPECT_EQ(factory->CreateObject(Desktop1, holder), nullptr);
    EXPECT_EQ(factory->CreateObject(OfficeHat1, holder), nullptr);
}

TEST(ObjectsFactoryFileTest, TheCatalogueIsReadFromATemplateFileWithItemsByName) {
    Testing::TempFolder folder;
    // The template files go into a "templates" folder below the resource root, and are written
    // before the library is asked for one.
    std::filesystem::create_directories(folder.Path() / "templates");
    std::ofstream(folder.Path() / "templates" / "Desk2.json")
        << R"({"name": "Desk2", "position": [0, 2, 0]})";
    std::ofstream(folder.Path() / "templates" / "Glasses0.json") << R"({"name": "Glasses0"})";
    // In the file, "type" gives an item by its enumerator name and "go" refers to another template
    // by name, here Desk2 and Glasses0 from the files above.
    std::ofstream(folder.Path() / "templates" / "Catalogue.json") << R"({
        "name": "Catalogue",
        "components": [{"type": "ObjectsFactory",
                        "desktops": [{"type": "Desktop2", "go": "Desk2"}],
                        "detectors": [], "hats": [], "uniforms": [],
                        "accessories": [{"type": "OfficerAccessories0", "go": "Glasses0"}]}]
    })";
    Engine::Resources resources(folder.Path());
    Engine::ComponentRegistry registry;
    // Has to come before the library builds the catalogue, whose "ObjectsFactory" component is
    // looked up by its type name.
    RegisterComponents(registry);
    Engine::TemplateLibrary library(resources, registry);
    Engine::Scene scene;

    Engine::GameObject* catalogue = Engine::Instantiate(library.Get("Catalogue"));
    auto* factory = catalogue->GetComponent<ObjectsFactory>();
    ASSERT_NE(factory, nullptr);
    Engine::GameObject* holder = scene.CreateObject("Holder");

    Engine::GameObject* desk = factory->CreateObject(Desktop2, holder);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->Name(), "Desk2");
    EXPECT_EQ(desk->GetTransform().LocalPosition(), (Engine::Vector3{0, 2, 0}));
    ASSERT_NE(factory->CreateObject(OfficerAccessories0, holder), nullptr);
    // Index 1, because the desk created first already took index 0 under the same holder.
    EXPECT_EQ(holder->Child(1)->Name(), "Glasses0");
    EXPECT_EQ(factory->CreateObject(Desktop1, holder), nullptr);
}

}  // namespace
}  // namespace Checkpoint
