#include "base/tools/ResourceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Tools {
namespace {

class TestSprite : public Engine::Object {};

class ResourceManagerTest : public testing::Test {
protected:
    Engine::Scene _scene;
    ResourceManager& _manager = *_scene.CreateObject("Resources")->AddComponent<ResourceManager>();
    TestSprite _uniform;
    TestSprite _photo;
};

TEST_F(ResourceManagerTest, FindsASpriteInAnyLetterCase) {
    _manager.AddSprite("OfficerUniform3", _uniform);
    _manager.AddSprite("passenger_ann", _photo);
    for (const char* name : {"OfficerUniform3", "officeruniform3", "OFFICERUNIFORM3", "oFfIcErUnIfOrM3"})
        EXPECT_EQ(_manager.GetSprite(name), &_uniform) << name;
    EXPECT_EQ(_manager.GetSprite("Passenger_Ann"), &_photo);
}

TEST_F(ResourceManagerTest, AMissingSpriteIsNoneWithAWarningNamingTheLowerCaseKey) {
    _manager.AddSprite("OfficerUniform3", _uniform);
    Engine::LogCapture log;
    EXPECT_EQ(_manager.GetSprite("OfficerUniform9"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can`t find sprite with key: officeruniform9"));
}

TEST_F(ResourceManagerTest, ASpriteThatNoLongerExistsIsMissing) {
    auto passing = std::make_unique<TestSprite>();
    _manager.AddSprite("Ann", *passing);
    passing.reset();
    Engine::LogCapture log;
    EXPECT_EQ(_manager.GetSprite("Ann"), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can`t find sprite with key: ann"));
}

TEST_F(ResourceManagerTest, NamesThatDifferOnlyInCaseCannotBothBeKept) {
    _manager.AddSprite("Ann", _uniform);
    EXPECT_THROW(_manager.AddSprite("ANN", _photo), std::invalid_argument);
    EXPECT_EQ(_manager.GetSprite("ann"), &_uniform);
}

TEST_F(ResourceManagerTest, TheManagerCreatedLastIsTheInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(ResourceManager::Instance(), &_manager);
    EXPECT_TRUE(_scene.IsKeptAcrossLoads(_manager.Owner()));

    ResourceManager* later = _scene.CreateObject("More")->AddComponent<ResourceManager>();
    EXPECT_EQ(ResourceManager::Instance(), later);
    Engine::DestroyImmediate(&later->Owner());
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
}

}  // namespace
}  // namespace BaseModule::Tools
