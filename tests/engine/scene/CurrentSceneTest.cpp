/*
 * Creates and destroys scenes out of order and checks that Scene::Current() falls back to the
 * newest one alive, or to null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"

namespace Engine {
namespace {

TEST(CurrentSceneTest, TheNewestLiveSceneIsCurrentWhateverOrderScenesDieIn) {
    auto first = std::make_unique<Scene>();
    auto second = std::make_unique<Scene>();
    auto third = std::make_unique<Scene>();
    EXPECT_EQ(Scene::Current(), third.get());

    second.reset();
    EXPECT_EQ(Scene::Current(), third.get());
    third.reset();
    EXPECT_EQ(Scene::Current(), first.get()) << "the scene before the newest is already gone";

    // Kept as an address to compare with after the scene has died; it is never dereferenced.
    Scene* dead = first.get();
    auto fourth = std::make_unique<Scene>();
    first.reset();
    fourth.reset();
    EXPECT_NE(Scene::Current(), dead);
    EXPECT_EQ(Scene::Current(), nullptr);
}

}  // namespace
}  // namespace Engine
