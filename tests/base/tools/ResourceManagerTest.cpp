/*
 * Checks a sprite lookup by name that ignores letter case, and the static instance through which
 * the manager is reached. The creation hook turns the sprite list into a map with lower-case keys
 * and then records the manager as the instance; GetSprite lowers the requested name in the same
 * way. A failure while the map is built therefore leaves no instance.
 */
#include "base/tools/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/ErrorOf.h"

namespace BaseModule::Tools {
namespace {

// The lookup goes by the sprite's name alone; the small texture is only there because a sprite
// needs one.
std::shared_ptr<Engine::Sprite> NamedSprite(const std::string& name) {
    return Engine::Sprite::Create(Engine::Texture::Create(4, 4), {0.5f, 0.5f}, 100, name);
}

class ResourceManagerTest : public testing::Test {
protected:
    /// A manager holding these sprites, created in the scene (its creation hook builds the map).
    ResourceManager& Manager(std::vector<std::shared_ptr<Engine::Sprite>> sprites) {
        auto object = std::make_unique<Engine::GameObject>("Resources");
        // The list is filled before AddRoot, since the hook that runs there reads it; sprites set
        // later would not be in the map.
        object->AddComponent<ResourceManager>()->spites = std::move(sprites);
        return *_scene.AddRoot(std::move(object))->GetComponent<ResourceManager>();
    }

    Engine::Scene _scene;
    std::shared_ptr<Engine::Sprite> _uniform = NamedSprite("OfficerUniform3");
    std::shared_ptr<Engine::Sprite> _photo = NamedSprite("passenger_ann");
};

TEST_F(ResourceManagerTest, FindsASpriteInAnyLetterCase) {
    ResourceManager& manager = Manager({_uniform, _photo});
    for (const char* name : {"OfficerUniform3", "officeruniform3", "OFFICERUNIFORM3", "oFfIcErUnIfOrM3"})
        EXPECT_EQ(manager.GetSprite(name), _uniform) << name;
    EXPECT_EQ(manager.GetSprite("Passenger_Ann"), _photo);
}

TEST_F(ResourceManagerTest, AMissingSpriteIsNoneWithAWarningNamingTheLowerCaseKey) {
    ResourceManager& manager = Manager({_uniform});
    // Capturing starts after the manager is created, so the single line counted below comes from
    // the lookup.
    Engine::LogCapture log;
    EXPECT_EQ(manager.GetSprite("OfficerUniform9"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can`t find sprite with key: officeruniform9"));
}

TEST_F(ResourceManagerTest, NamesThatDifferOnlyInCaseStopTheManagerBeforeItIsRecorded) {
    // The creation hook fails; the engine reports it and goes on.
    EXPECT_EQ(
        ::Testing::ErrorLinesOf([this] {
            Manager({NamedSprite("Ann"), NamedSprite("ANN")});
        }),
        (std::vector<std::string>{
            "Error in ResourceManager at Resources: Two sprites are named 'ann' ignoring letter case"}));
    // The instance is static, so this also relies on no manager from an earlier test being left in
    // it.
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

TEST_F(ResourceManagerTest, TheManagerCreatedLastIsTheInstanceAndSurvivesSceneLoads) {
    ResourceManager& first = Manager({_uniform});
    EXPECT_EQ(ResourceManager::Instance(), &first);
    EXPECT_TRUE(_scene.IsKeptAcrossLoads(first.Owner()));

    ResourceManager& later = Manager({_photo});
    EXPECT_EQ(ResourceManager::Instance(), &later);
    Engine::DestroyImmediate(&later.Owner());
    // The first manager still exists, but destroying the later one does not make it the instance
    // again.
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

}  // namespace
}  // namespace BaseModule::Tools
