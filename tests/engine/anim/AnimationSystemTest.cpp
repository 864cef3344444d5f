/*
 * Checks which controllers the animation phase of a frame advances, and in what order. Add gives
 * an object a controller with a single recording state, and the recorders write frame number,
 * callback and state name into one shared log. Tests run frames through AnimationTestWorld and
 * compare the log, or ask AnimationSystem::Count how many parts a scene has registered.
 */
#include "engine/anim/AnimationSystem.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationTestWorld.h"
#include "engine/loop/EngineContext.h"

namespace Engine {
namespace {

using AnimationTesting::AnimationTestWorld;
using AnimationTesting::DefinitionBuilder;
using AnimationTesting::FrameHook;
using Log = std::vector<std::string>;

class AnimationSystemTest : public testing::Test {
protected:
    // The state lasts 5 s, far longer than the few 0.1 s frames run here, so the log holds only
    // enter and update lines.
    AnimationController& Add(GameObject& object, const std::string& state) {
        auto* controller = object.AddComponent<AnimationController>();
        controller->SetDefinition(DefinitionBuilder(log).State(state, 5).Build());
        return *controller;
    }

    AnimationTestWorld world;
    // Shared with the recorders. It is destroyed before world, whose controllers then still hold
    // the log through their own pointers.
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(AnimationSystemTest, AdvancesInSceneOrderNotInTheOrderOfAdding) {
    GameObject* first = world.scene.CreateObject("First");
    GameObject* second = world.scene.CreateObject("Second");
    GameObject* child = first->CreateChild("Child");
    Add(*second, "second");
    Add(*child, "child");
    Add(*first, "first A");
    Add(*first, "first B");
    world.Frames(1);
    // Depth first: an object's own controllers in the order they were added, then its children,
    // then the next root object.
    EXPECT_EQ(*log, (Log{"1 enter first A", "1 update first A", "1 enter first B", "1 update first B",
                         "1 enter child", "1 update child", "1 enter second", "1 update second"}));
}

TEST_F(AnimationSystemTest, ObjectWaitingForItsDestructionNoLongerAnimates) {
    GameObject* doomed = world.scene.CreateObject("Doomed");
    Add(*doomed, "doomed");
    world.Frames(1);
    log->clear();
    // Destroy only marks the object during the update hooks. The animation phase of the same frame
    // comes later and must already skip it.
    world.scene.CreateObject("Game")->AddComponent<FrameHook>()->onUpdate = [doomed] { Destroy(doomed); };
    world.Frames(1);
    EXPECT_TRUE(log->empty());
}

TEST_F(AnimationSystemTest, OnlyActiveAndEnabledPartsAreAdded) {
    size_t before = AnimationSystem::Count(world.scene);
    GameObject* object = world.scene.CreateObject("Object");
    AnimationController& controller = Add(*object, "idle");
    EXPECT_EQ(AnimationSystem::Count(world.scene), before + 1);
    controller.SetEnabled(false);
    EXPECT_EQ(AnimationSystem::Count(world.scene), before);
    world.Frames(2);
    EXPECT_TRUE(log->empty());
    controller.SetEnabled(true);
    // Takes effect at once, so the count drops without a frame being run.
    DestroyImmediate(object);
    EXPECT_EQ(AnimationSystem::Count(world.scene), before);
}

TEST_F(AnimationSystemTest, AdvancesOnlyTheLoopsOwnScene) {
    Add(*world.scene.CreateObject("Mine"), "mine");
    AnimationTestWorld other;
    Add(*other.scene.CreateObject("Theirs"), "theirs");
    // Only the other loop runs; the controller in world stays registered but logs nothing.
    other.Frames(1);
    EXPECT_EQ(*log, (Log{"1 enter theirs", "1 update theirs"}));
}

TEST_F(AnimationSystemTest, EachSceneKeepsItsOwnPartsAndTheyGoWithIt) {
    Add(*world.scene.CreateObject("Mine"), "mine");
    {
        EngineContext otherRun;  // its frames count in its own run, not in this test's
        // Declared after otherRun, so its scene is destroyed while that context still exists.
        AnimationTestWorld other;
        Add(*other.scene.CreateObject("Theirs"), "theirs");
        Add(*other.scene.CreateObject("Theirs too"), "theirs too");
        EXPECT_EQ(AnimationSystem::Count(other.scene), 2u);
        EXPECT_EQ(AnimationSystem::Count(world.scene), 1u);
        other.Frames(1);
    }
    log->clear();
    world.Frames(1);
    // The 1 shows that the other run's frame was not counted in this one.
    EXPECT_EQ(*log, (Log{"1 enter mine", "1 update mine"}));
    EXPECT_EQ(AnimationSystem::Count(world.scene), 1u);
}

}  // namespace
}  // namespace Engine
