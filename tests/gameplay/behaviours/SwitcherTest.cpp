/*
 * Checks two state behaviours that set animation triggers, one after a drawn delay and one by
 * picking a trigger at random. Each test builds a controller whose starting state carries the
 * behaviour, runs frames through the engine loop, and reads the result from the controller's
 * triggers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "gameplay/behaviours/IdleSwitcher.h"
#include "gameplay/behaviours/RandomAnimationSwitcher.h"

namespace Checkpoint::AnimationBehaviours {
namespace {

/// A controller whose first state carries one behaviour; the triggers lead to a second state only
/// at an exit time that never comes, so a set trigger stays visible.
class SwitcherTest : public ::testing::Test {
protected:
    // The behaviour type has to be named at the call, since it cannot be deduced from a lambda
    // passed as a std::function.
    template <class B>
    Engine::AnimationController* ControllerWith(std::function<void(B&)> configure,
                                                std::initializer_list<std::string> triggers) {
        auto definition = std::make_shared<Engine::AnimationControllerDefinition>();
        definition->states.resize(2);
        definition->states[0].name = "Idle";
        definition->states[0].length = 1000;
        definition->states[1].name = "Next";
        definition->states[1].length = 1000;
        // The factory keeps its own copy of the configuring function, because it can run after
        // this method has returned. The settings are applied before the behaviour is handed over,
        // so it never runs with its defaults.
        definition->states[0].behaviours.push_back({std::string(B::StaticTypeName), [configure] {
                                                        auto behaviour = std::make_unique<B>();
                                                        configure(*behaviour);
                                                        return behaviour;
                                                    }});
        for (const std::string& trigger : triggers)
            definition->transitions.push_back({.from = 0, .to = 1, .trigger = trigger, .exitTime = true});
        auto* controller = scene.CreateObject("Animated")->AddComponent<Engine::AnimationController>();
        controller->SetDefinition(definition);
        return controller;
    }

    Engine::Scene scene;
    Engine::InputQueue input;
    Engine::EngineLoop loop{scene, input};
};

TEST_F(SwitcherTest, IdleSwitcherSetsItsTriggerOnceTheDrawnTimeHasPassed) {
    auto* controller = ControllerWith<IdleSwitcher>(
        [](IdleSwitcher& idle) {
            // Equal bounds leave the draw a single outcome, which makes the delay exact.
            idle.swithDurationRange.min = 0.5f;
            idle.swithDurationRange.max = 0.5f;
            idle.switchTrigger = "blink";
        },
        {"blink"});
    for (int frame = 0; frame < 25; ++frame)
        loop.RunFrame(0.02f);
    // The first of the 25 frames enters the state, so 24 * 0.02 = 0.48 seconds have counted.
    EXPECT_FALSE(controller->IsTriggerSet("blink")) << "0.48 s after entering";
    // Two frames take the time to 0.50 and then 0.52, so rounding right at the limit cannot decide
    // the result.
    loop.RunFrame(0.02f);
    loop.RunFrame(0.02f);
    EXPECT_TRUE(controller->IsTriggerSet("blink"));
    controller->ResetTrigger("blink");
    loop.RunFrame(0.02f);
    EXPECT_TRUE(controller->IsTriggerSet("blink")) << "set again on every frame until the state is left";
}

TEST_F(SwitcherTest, RandomAnimationSwitcherSetsOneOfItsTriggersWithTheSharedGenerator) {
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeding comes before the controller is made, so whatever it draws follows from the seed
        // and each run repeats the same picks.
        Engine::Random::InitState(seed);
        auto* controller = ControllerWith<RandomAnimationSwitcher>(
            [](RandomAnimationSwitcher& random) {
                random.triggers = {"wave", "yawn", "look"};
            },
            {"wave", "yawn", "look"});
        loop.RunFrame(0.02f);
        int set = 0;
        for (const char* trigger : {"wave", "yawn", "look"})
            if (controller->IsTriggerSet(trigger)) {
                ++set;
                seen.insert(trigger);
            }
        EXPECT_EQ(set, 1) << "seed " << seed;
        // Removed at once, so the next seed starts without this controller in the scene.
        Engine::DestroyImmediate(&controller->Owner());
    }
    // Over the 40 seeds each of the three triggers must have come up at least once.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace Checkpoint::AnimationBehaviours
