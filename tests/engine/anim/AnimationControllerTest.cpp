/*
 * Runs animation state machines frame by frame and compares what their callbacks record with the
 * expected order. A test builds a definition, attaches it to a scene object and advances the
 * world; the state behaviours write lines such as "3 exit Idle", made of the frame number, the
 * hook and the state. Between frames the tests set triggers, change the time scale, or deactivate
 * and destroy objects. Together they fix the order within one animation phase: enter the default
 * state, follow transitions, then update the state the machine ended in.
 */
#include "engine/anim/AnimationController.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationTestWorld.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"

namespace Engine {
namespace {

using AnimationTesting::AnimationTestWorld;
using AnimationTesting::DefinitionBuilder;
using AnimationTesting::FrameHook;
using AnimationTesting::RecordingBehaviour;
using Hook = RecordingBehaviour::Hook;
using Log = std::vector<std::string>;

// The log is shared with the recording behaviours built from it, and Take empties it, so each
// expectation covers only what happened since the previous one. A step of 0.1 s is used when
// Frames gets none, and a state is entered at time 0, so after n frames a first state's time is (n
// - 1) * 0.1.
class AnimationControllerTest : public testing::Test {
protected:
    // With no object given, a new one called "Animated" is made, the name the expected warnings
    // contain. The reference points to a component owned by the scene, so it is valid only while
    // that object lives.
    AnimationController& Controller(std::shared_ptr<const AnimationControllerDefinition> definition,
                                    GameObject* object = nullptr) {
        if (!object)
            object = world.scene.CreateObject("Animated");
        auto* controller = object->AddComponent<AnimationController>();
        controller->SetDefinition(std::move(definition));
        return *controller;
    }
    /// Runs `action` from a per-frame hook on the given frame, as game code would.
    void AtFrame(uint64_t frame, std::function<void()> action) {
        // The hook stays in the scene and runs every frame, so the frame number is compared each
        // time and the action happens once.
        auto* hook = world.scene.CreateObject("Hook")->AddComponent<FrameHook>();
        hook->onUpdate = [frame, action] {
            if (Time::FrameCount() == frame)
                action();
        };
    }
    Log Take() {
        Log taken;
        // Swapping with a fresh vector hands over the lines and leaves the shared log empty in one
        // step.
        taken.swap(*log);
        return taken;
    }

    AnimationTestWorld world;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(AnimationControllerTest, EntersTheDefaultStateInTheFirstAnimationPhase) {
    auto& controller =
        Controller(DefinitionBuilder(log).State("Idle", 1).State("Walk", 1).Default("Walk").Build());
    EXPECT_EQ(controller.CurrentStateName(), "Walk");
    EXPECT_TRUE(log->empty());
    world.Frames(2);
    EXPECT_EQ(Take(), (Log{"1 enter Walk", "1 update Walk", "2 update Walk"}));
    EXPECT_NEAR(controller.StateTime(), 0.1, 1e-6);
}

TEST_F(AnimationControllerTest, TriggerSetByGameCodeTransitionsInTheSameFrame) {
    auto& controller = Controller(DefinitionBuilder(log)
                                      .State("Idle", 5)
                                      .State("Stamp", 5)
                                      .Transition("Idle", "Stamp", "stamp")
                                      .Build());
    // The hook runs in the update part of frame 3, before that frame's animation phase, so the
    // trigger is seen at once. Idle gets no update in frame 3, because the phase leaves it first.
    AtFrame(3, [&controller] { controller.SetTrigger("stamp"); });
    world.Frames(3);
    EXPECT_EQ(Take(), (Log{"1 enter Idle", "1 update Idle", "2 update Idle", "3 exit Idle", "3 enter Stamp",
                           "3 update Stamp"}));
    EXPECT_FALSE(controller.IsTriggerSet("stamp"));
    EXPECT_EQ(controller.StateTime(), 0.0);
}

TEST_F(AnimationControllerTest, TriggerIsKeptUntilATransitionUsesIt) {
    // "go" only leads out of Ready, which Wait reaches by its exit time.
    auto& controller = Controller(DefinitionBuilder()
                                      .State("Wait", 0.3)
                                      .State("Ready", 5)
                                      .State("Gone", 5)
                                      .Transition("Wait", "Ready", "", true)
                                      .Transition("Ready", "Gone", "go")
                                      .Build());
    world.Frames(1);
    controller.SetTrigger("go");
    // Wait is entered in frame 1 at 0 and stands at 0.2 after frame 3, short of its 0.3. The
    // trigger has been set since frame 1, yet no transition out of Wait asks for it, so it stays
    // set.
    world.Frames(2);
    EXPECT_EQ(controller.CurrentStateName(), "Wait");
    EXPECT_TRUE(controller.IsTriggerSet("go"));
    world.Frames(1);
    EXPECT_EQ(controller.CurrentStateName(), "Gone")
        << "Wait ends and Ready uses the kept trigger in one phase";
    EXPECT_FALSE(controller.IsTriggerSet("go"));
}

// The trigger is set and taken back before the first phase, so no transition ever sees it. Without
// the reset the machine would be in Stamp after one frame.
TEST_F(AnimationControllerTest, ResetTriggerForgetsATriggerBeforeItIsUsed) {
    auto& controller = Controller(
        DefinitionBuilder().State("Idle", 5).State("Stamp", 5).Transition("Idle", "Stamp", "stamp").Build());
    controller.SetTrigger("stamp");
    controller.ResetTrigger("stamp");
    world.Frames(3);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
}

TEST_F(AnimationControllerTest, StateLeavesByExitTimeInTheFrameItsTimeReachesItsLength) {
    // Each row gives a state length, a frame step, the frame in which the state is left and the
    // time left over. For length 0.3 and step 0.25 the time runs 0, 0.25, 0.5: frame 3 passes the
    // end, and the extra 0.2 is carried into the next state.
    struct Case {
        double length;
        float step;
        uint64_t leavingFrame;
        double carried;  // into the next state
    };
    const Case cases[] = {
        {1.0, 0.25f, 5, 0.0},  // entered in frame 1 at 0, 1.0 reached in frame 5
        {1.0, 0.1f, 11, 0.0},
        {2.1, 0.7f, 4, 0.0},  // three steps of 0.7f fall a hair short of 2.1; they still count
        {0.3, 0.25f, 3, 0.2},
        {0.0, 0.25f, 1, 0.0},  // a state without length is passed through at once
    };
    for (const Case& c : cases) {
        // A new context for each row makes frame numbers start again at 1. It is declared before
        // the world so that it outlives it.
        EngineContext run;
        AnimationTestWorld local;
        auto recorded = std::make_shared<Log>();
        auto* controller = local.scene.CreateObject("Animated")->AddComponent<AnimationController>();
        controller->SetDefinition(DefinitionBuilder(recorded)
                                      .State("Short", c.length)
                                      .State("Next", 9)
                                      .Transition("Short", "Next", "", true)
                                      .Build());
        uint64_t left = 0;
        // The loop ends in the frame the state is left, so StateTime below is still the carried
        // time with no further step added. If the state is never left, left stays 0 and matches no
        // row.
        for (int frame = 1; frame <= 20 && !left; ++frame) {
            local.Frames(1, c.step);
            if (controller->IsInState("Next"))
                left = Time::FrameCount();
        }
        EXPECT_EQ(left, c.leavingFrame) << "length " << c.length << " step " << c.step;
        EXPECT_NEAR(controller->StateTime(), c.carried, 1e-5) << "length " << c.length << " step " << c.step;
    }
}

// Time goes on counting past the length: ten frames give 0.9 in a state only 0.2 long. Having a
// second state is not enough to leave the first; a transition has to lead there.
TEST_F(AnimationControllerTest, StateWithoutExitTransitionStaysAfterItsEnd) {
    auto& controller = Controller(DefinitionBuilder().State("Once", 0.2).State("Other", 1).Build());
    world.Frames(10);
    EXPECT_EQ(controller.CurrentStateName(), "Once");
    EXPECT_NEAR(controller.StateTime(), 0.9, 1e-5);
}

// The first cycle ends at 1.0 with no trigger set, so the state goes round again. Setting the
// trigger in mid-cycle does not cut the cycle short either: the transition needs both the trigger
// and a cycle's end.
TEST_F(AnimationControllerTest, LoopingStateLeavesAtTheEndOfACycle) {
    // Loop 1 s long; "stop" is set at 1.5 s and the transition waits for the end of that cycle.
    auto& controller = Controller(DefinitionBuilder()
                                      .State("Spin", 1, true)
                                      .State("Rest", 9)
                                      .Transition("Spin", "Rest", "stop", true)
                                      .Build());
    world.Frames(16, 0.1f);  // state time 1.5
    controller.SetTrigger("stop");
    world.Frames(4, 0.1f);  // 1.9
    EXPECT_EQ(controller.CurrentStateName(), "Spin");
    world.Frames(1, 0.1f);  // 2.0: the second cycle ends
    EXPECT_EQ(controller.CurrentStateName(), "Rest");
}

// Looping does not hold a state back when its transition asks only for the exit time: the first
// end, 0.5 in the sixth frame, is enough.
TEST_F(AnimationControllerTest, LoopingStateWithOnlyAnExitTimeLeavesAfterItsFirstCycle) {
    auto& controller = Controller(DefinitionBuilder()
                                      .State("Spin", 0.5, true)
                                      .State("Rest", 9)
                                      .Transition("Spin", "Rest", "", true)
                                      .Build());
    world.Frames(5, 0.1f);  // 0.4
    EXPECT_EQ(controller.CurrentStateName(), "Spin");
    world.Frames(1, 0.1f);
    EXPECT_EQ(controller.CurrentStateName(), "Rest");
}

// States with no length still get their enter and exit callbacks, but no update, since update goes
// only to the state in which the phase ends.
TEST_F(AnimationControllerTest, ChainOfEndedStatesRunsInOnePhaseInOrder) {
    Controller(DefinitionBuilder(log)
                   .State("A", 0)
                   .State("B", 0)
                   .State("C", 5)
                   .Transition("A", "B", "", true)
                   .Transition("B", "C", "", true)
                   .Build());
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"1 enter A", "1 exit A", "1 enter B", "1 exit B", "1 enter C", "1 update C"}));
}

// Unlike the chain of empty states, each state here needs one more step of 0.1 after it is
// entered, so the machine makes one transition per frame and every state is updated once.
TEST_F(AnimationControllerTest, ChainOfTimedStatesRunsOverFrames) {
    Controller(DefinitionBuilder(log)
                   .State("A", 0.1)
                   .State("B", 0.1)
                   .State("C", 5)
                   .Transition("A", "B", "", true)
                   .Transition("B", "C", "", true)
                   .Build());
    world.Frames(3, 0.1f);
    EXPECT_EQ(Take(), (Log{"1 enter A", "1 update A", "2 exit A", "2 enter B", "2 update B", "3 exit B",
                           "3 enter C", "3 update C"}));
}

// Both transitions wait for the same trigger, and the state's own one is added first, so the
// any-state transition wins by its kind and not by its place in the list.
TEST_F(AnimationControllerTest, AnyStateTransitionsComeBeforeTheCurrentStatesOwn) {
    auto& controller = Controller(DefinitionBuilder()
                                      .State("Idle", 5)
                                      .State("Walk", 5)
                                      .State("Arrest", 5)
                                      .Transition("Idle", "Walk", "go")
                                      .Transition("", "Arrest", "go")
                                      .Build());
    controller.SetTrigger("go");
    world.Frames(1);
    EXPECT_EQ(controller.CurrentStateName(), "Arrest");
    // The first transition used the trigger up, so it has to be set again. A state time of 0
    // afterwards shows that Arrest was entered anew; had it simply gone on, the time would be 0.1.
    controller.SetTrigger("go");
    world.Frames(1);
    EXPECT_EQ(controller.CurrentStateName(), "Arrest")
        << "an any-state transition may enter its own state again";
    EXPECT_EQ(controller.StateTime(), 0.0);
}

// Frames are still counted at time scale 0, but the animation phase does nothing in them. Frames 3
// to 7 are frozen, the trigger set meanwhile is kept, and the transition comes in frame 8, the
// first one after the scale is back at 1.
TEST_F(AnimationControllerTest, TimeScaleZeroFreezesStatesCallbacksAndTriggers) {
    auto& controller = Controller(DefinitionBuilder(log)
                                      .State("Idle", 5)
                                      .State("Stamp", 5)
                                      .Transition("Idle", "Stamp", "stamp")
                                      .Build());
    world.Frames(2);
    Take();
    Time::SetTimeScale(0);
    controller.SetTrigger("stamp");
    world.Frames(5);
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
    EXPECT_NEAR(controller.StateTime(), 0.1, 1e-6);
    EXPECT_TRUE(controller.IsTriggerSet("stamp"));
    Time::SetTimeScale(1);
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"8 exit Idle", "8 enter Stamp", "8 update Stamp"}));
}

// Transitions are looked at after the enter callback has run, so a trigger set there leads out of
// A in the same phase, before A has had an update.
TEST_F(AnimationControllerTest, TriggersSetByEnterAndExitCallbacksAreSeenInTheSamePhase) {
    auto setNext = [](AnimationController& controller, Hook hook) {
        if (hook == Hook::Enter)
            controller.SetTrigger("next");
    };
    Controller(DefinitionBuilder(log)
                   .State("A", 5, false, setNext)
                   .State("B", 5)
                   .Transition("A", "B", "next")
                   .Build());
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"1 enter A", "1 exit A", "1 enter B", "1 update B"}));
}

// The counterpart of the enter case: update callbacks come after the phase has finished with
// transitions, so a trigger set in one is first seen in the next frame. This also means an update
// callback cannot make the machine change state twice in a frame.
TEST_F(AnimationControllerTest, TriggerSetByAnUpdateCallbackWaitsForTheNextPhase) {
    auto setNext = [](AnimationController& controller, Hook hook) {
        if (hook == Hook::Update)
            controller.SetTrigger("next");
    };
    Controller(DefinitionBuilder(log)
                   .State("A", 5, false, setNext)
                   .State("B", 5)
                   .Transition("A", "B", "next")
                   .Build());
    world.Frames(2);
    EXPECT_EQ(Take(), (Log{"1 enter A", "1 update A", "2 exit A", "2 enter B", "2 update B"}));
}

TEST_F(AnimationControllerTest, ControllersAdvanceInSceneOrder) {
    // The child's controller is later in scene order than its parent's, whatever the creation order.
    GameObject* parent = world.scene.CreateObject("Parent");
    GameObject* child = parent->CreateChild("Child");
    // The child's controller is made first on purpose: if creation order decided, ChildIdle would
    // be entered before ParentIdle.
    auto& childController = Controller(DefinitionBuilder(log)
                                           .State("ChildIdle", 5)
                                           .State("ChildGo", 5)
                                           .Transition("ChildIdle", "ChildGo", "go")
                                           .Build(),
                                       child);
    Controller(DefinitionBuilder(log)
                   .State("ParentIdle", 5, false,
                          [&childController](AnimationController&, Hook hook) {
                              // The trigger reaches the child before it has entered its default
                              // state. It survives that entry, so the child goes through ChildIdle
                              // to ChildGo in the same frame.
                              if (hook == Hook::Enter)
                                  childController.SetTrigger("go");
                          })
                   .Build(),
               parent);
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"1 enter ParentIdle", "1 update ParentIdle", "1 enter ChildIdle",
                           "1 exit ChildIdle", "1 enter ChildGo", "1 update ChildGo"}));
}

TEST_F(AnimationControllerTest, DeactivationPausesAndKeepsStateTimeAndTriggers) {
    GameObject* object = world.scene.CreateObject("Animated");
    auto& controller = Controller(DefinitionBuilder(log)
                                      .State("Idle", 5)
                                      .State("Stamp", 5)
                                      .Transition("Idle", "Stamp", "stamp")
                                      .Build(),
                                  object);
    world.Frames(3);
    // Frames 4 to 7 pass while the object is inactive. The state time stays at the 0.2 reached in
    // frame 3, and a trigger can still be set. Reactivation does not enter Idle again; the log
    // goes straight on with its exit in frame 8.
    object->SetActive(false);
    controller.SetTrigger("stamp");
    world.Frames(4);
    EXPECT_EQ(controller.CurrentStateName(), "Idle");
    EXPECT_NEAR(controller.StateTime(), 0.2, 1e-6);
    Take();
    object->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"8 exit Idle", "8 enter Stamp", "8 update Stamp"}));
}

// The new controller is complete, definition included, while frame 1's phase is still running, but
// it is not taken into that phase. It enters its state in frame 2, after the one that made it.
TEST_F(AnimationControllerTest, ControllerMadeDuringThePhaseStartsInTheNextOne) {
    GameObject* spawned = nullptr;
    auto spawn = [this, &spawned](AnimationController&, Hook hook) {
        if (hook != Hook::Enter)
            return;
        spawned = world.scene.CreateObject("Spawned");
        spawned->AddComponent<AnimationController>()->SetDefinition(
            DefinitionBuilder(log).State("Late", 5).Build());
    };
    Controller(DefinitionBuilder(log).State("Spawner", 5, false, spawn).Build());
    world.Frames(2);
    EXPECT_EQ(Take(), (Log{"1 enter Spawner", "1 update Spawner", "2 update Spawner", "2 enter Late",
                           "2 update Late"}));
}

TEST_F(AnimationControllerTest, DeferredDestroyInACallbackFinishesTheTransitionThenStops) {
    // Destroy only marks the object here, so the move from A to B is completed, enter callback
    // included. B has no length and would pass on to C at once, but the mark stops the machine
    // before that, and B gets no update either.
    auto destroyOnExit = [](AnimationController& controller, Hook hook) {
        if (hook == Hook::Exit)
            Destroy(&controller.Owner());
    };
    auto& controller = Controller(DefinitionBuilder(log)
                                      .State("A", 0, false, destroyOnExit)
                                      .State("B", 0)
                                      .State("C", 5)
                                      .Transition("A", "B", "", true)
                                      .Transition("B", "C", "", true)
                                      .Build());
    // The id is copied while the controller exists, because the reference may not be used once the
    // object is gone.
    ObjectId id = controller.Id();
    world.Frames(1);
    EXPECT_EQ(Take(), (Log{"1 enter A", "1 exit A", "1 enter B"}));
    EXPECT_FALSE(Object::IsAlive(id));
    world.Frames(1);
    EXPECT_TRUE(log->empty());
}

TEST_F(AnimationControllerTest, ImmediateDestroyInACallbackStopsEverythingAtOnce) {
    // Each row is the whole log up to the destruction. State A has two recording behaviours, so a
    // missing "second" line shows that the first one's callback ended the round: destroyed on
    // enter, not even "1 enter second" follows. In the exit row B is never entered.
    struct Case {
        Hook hook;
        Log expected;
    };
    const Case cases[] = {
        {Hook::Enter, {"1 enter A"}},
        {Hook::Update, {"1 enter A", "1 enter second", "1 update A"}},
        {Hook::Exit, {"1 enter A", "1 enter second", "1 update A", "1 update second", "2 exit A"}},
    };
    for (const Case& c : cases) {
        // The hook is copied into the lambda, which the definition keeps and calls during later
        // frames.
        auto destroy = [hook = c.hook](AnimationController& controller, Hook now) {
            if (now == hook)
                DestroyImmediate(&controller.Owner());
        };
        // The second behaviour on the state must not run once its controller is gone.
        EngineContext run;
        // A is 0.1 long, so with the default step it is entered in frame 1 and left in frame 2;
        // three frames therefore cover all three hooks and one frame after them.
        AnimationTestWorld local;
        GameObject* object = local.scene.CreateObject("Doomed");
        ObjectId id = object->Id();
        object->AddComponent<AnimationController>()->SetDefinition(DefinitionBuilder(log)
                                                                       .State("A", 0.1, false, destroy)
                                                                       .Also("second")
                                                                       .State("B", 5)
                                                                       .Transition("A", "B", "", true)
                                                                       .Build());
        local.Frames(3);
        EXPECT_FALSE(Object::IsAlive(id));
        EXPECT_EQ(Take(), c.expected) << "destroyed in hook " << static_cast<int>(c.hook);
    }
}

// A known trigger is set silently, while an unknown name gives a warning that contains the
// controller, the object and the trigger, both when setting and when resetting. The unknown names
// change nothing else: the valid trigger still leads to Stamp.
TEST_F(AnimationControllerTest, UnknownTriggerWritesAWarningLine) {
    LogCapture capture;
    auto& controller = Controller(
        DefinitionBuilder().State("Idle", 5).State("Stamp", 5).Transition("Idle", "Stamp", "stamp").Build());
    controller.SetTrigger("stamp");
    EXPECT_TRUE(capture.Lines().empty());
    controller.SetTrigger("dance");
    controller.ResetTrigger("jump");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Animation controller 'Test' on 'Animated' has no trigger 'dance'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Animation controller 'Test' on 'Animated' has no trigger 'jump'"));
    world.Frames(1);
    EXPECT_EQ(controller.CurrentStateName(), "Stamp");
}

// Two empty states that lead to each other would keep the phase from ever ending, so it gives up
// after 16 transitions. An even number of moves ends where it began, which is why the machine
// stands in Ping.
TEST_F(AnimationControllerTest, EndlessChainOfEmptyStatesStopsWithAWarning) {
    LogCapture capture;
    auto& controller = Controller(DefinitionBuilder()
                                      .State("Ping", 0)
                                      .State("Pong", 0)
                                      .Transition("Ping", "Pong", "", true)
                                      .Transition("Pong", "Ping", "", true)
                                      .Build());
    world.Frames(1);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning,
        "Animation controller 'Test' on 'Animated' stopped after 16 transitions in one frame"));
    EXPECT_EQ(controller.CurrentStateName(), "Ping");
}

// The controller sits on the child, and the search starts at the parent, as it does for a unit
// whose animated body is a separate object.
TEST_F(AnimationControllerTest, FoundOnTheObjectOrItsDescendants) {
    GameObject* unit = world.scene.CreateObject("Unit");
    GameObject* body = unit->CreateChild("Body");
    auto& controller = Controller(DefinitionBuilder().State("Idle", 1).Build(), body);
    EXPECT_EQ(unit->GetComponentInChildren<AnimationController>(), &controller);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// The failing object is created first, so its controller comes first in scene order; an exception
// that escaped it would keep the second machine from its turn.
TEST(AnimationStateCallbackErrors, ACallbackThatThrowsIsReportedAndTheOtherMachinesAnimateOn) {
    using AnimationTesting::DefinitionBuilder;
    auto log = std::make_shared<std::vector<std::string>>();
    AnimationTesting::AnimationTestWorld world;
    auto* failing = world.scene.CreateObject("Failing")->AddComponent<AnimationController>();
    failing->SetDefinition(
        DefinitionBuilder(log)
            .State("Broken", 1, false,
                   [](AnimationController&, AnimationTesting::RecordingBehaviour::Hook hook) {
                       if (hook == AnimationTesting::RecordingBehaviour::Hook::Enter)
                           throw std::runtime_error("no such stamp");
                   })
            .Build());
    auto* sound = world.scene.CreateObject("Sound")->AddComponent<AnimationController>();
    sound->SetDefinition(DefinitionBuilder(log).State("Idle", 1).Build());
    // Capturing starts before the first frame, in which the enter callback throws.
    LogCapture captured;

    world.Frames(2);

    // Exactly one error over two frames: the failed enter callback is not tried again in frame 2.
    EXPECT_EQ(captured.Count(LogLevel::Error, "Error in AnimationController at Failing: no such stamp"), 1u);
    EXPECT_EQ(std::count(log->begin(), log->end(), "1 enter Idle"), 1) << "the next machine still animated";
    EXPECT_EQ(std::count(log->begin(), log->end(), "2 update Idle"), 1) << "and the frames went on";
}

}  // namespace
}  // namespace Engine
