/*
 * Drives a unit along short routes in a bare scene and checks where it ends up, which waypoint
 * events are raised and which animation triggers are set. Waypoint and unit handlers append to one
 * shared log of strings, so the order of events across objects can be compared as a plain list.
 * Tests place the waypoints, add the unit, initialise it with a start and a route, then step
 * frames by hand. The log is cleared after initialising where a test cares about the move alone.
 */
#include "gameplay/MovableUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "gameplay/Waypoint.h"

namespace Checkpoint {
namespace {

using Units::MovableUnit;
using Waypoints::Waypoint;

/// A unit walking between waypoints, with an animation controller that keeps every trigger it is
/// given (each trigger waits for an exit time that never comes), and a log of waypoint events.
class MovableUnitTest : public ::testing::Test {
protected:
    // Logs enter and exit under the waypoint's name and appends the waypoint to the shared list,
    // so that list can serve as the route in the order of creation.
    Waypoint* AddWaypoint(const std::string& name, Engine::Vector3 position, bool passOn,
                          std::string enterTrigger = {}, std::string exitTrigger = {}) {
        Engine::GameObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(position);
        // The angle comes from the count before this waypoint is added: 0 degrees for the first,
        // 10 for the second, 20 for the third. Distinct angles let a test tell whose rotation the
        // unit took.
        object->GetTransform().SetRotation(
            Engine::Quaternion::AngleAxis(static_cast<float>(waypoints.size()) * 10, {0, 0, 1}));
        auto* waypoint = object->AddComponent<Waypoint>();
        waypoint->moveToNextWhenReached = passOn;
        waypoint->enterTrigger = std::move(enterTrigger);
        waypoint->exitTrigger = std::move(exitTrigger);
        waypoint->onEnter.Add([this, name](MovableUnit*) { events.push_back(name + ":enter"); });
        waypoint->onExit.Add([this, name](MovableUnit*) { events.push_back(name + ":exit"); });
        waypoints.push_back(waypoint);
        return waypoint;
    }

    // Builds one outgoing transition for each trigger name. A test that expects a trigger to stay
    // unset names it here too, so that the controller knows it.
    MovableUnit* AddUnit(std::vector<std::string> triggers) {
        Engine::GameObject* object = scene.CreateObject("Unit");
        auto definition = std::make_shared<Engine::AnimationControllerDefinition>();
        definition->states.resize(2);
        definition->states[0].name = "Idle";
        definition->states[0].length = 1000;
        definition->states[1].name = "Other";
        definition->states[1].length = 1000;
        for (const std::string& trigger : triggers)
            definition->transitions.push_back({.from = 0, .to = 1, .trigger = trigger, .exitTime = true});
        // The controller sits on a child and is not handed to the unit, so the trigger checks also
        // cover the unit finding it below itself.
        Engine::GameObject* body = object->CreateChild("Body");
        animator = body->AddComponent<Engine::AnimationController>();
        animator->SetDefinition(definition);
        MovableUnit* unit = object->AddComponent<MovableUnit>();
        unit->WayPointReached.Add([this](Waypoint* w) { events.push_back(w->Name() + ":reached"); });
        return unit;
    }

    void Frame(float seconds = 1.0f / 60) { loop.RunFrame(seconds); }
    // The cap of 10000 frames, about 167 seconds of game time, keeps a unit that never arrives
    // from hanging the run. Reaching it raises no failure here, so callers check the outcome
    // themselves.
    void FramesUntilStill(MovableUnit& unit) {
        for (int i = 0; i < 10000 && unit.IsMoving(); ++i)
            Frame();
    }

    Engine::Scene scene;
    Engine::InputQueue input;
    // Built from the scene and the input queue, so it must stay declared after both: members are
    // initialised in declaration order.
    Engine::EngineLoop loop{scene, input};
    std::vector<Waypoint*> waypoints;
    std::vector<std::string> events;
    Engine::AnimationController* animator = nullptr;
};

TEST_F(MovableUnitTest, WalksThroughAPassingWaypointAndStopsAtTheNextStoppingOne) {
    Waypoint* a = AddWaypoint("A", {0, 0}, false, "", "leave_a");
    Waypoint* b = AddWaypoint("B", {1, 0}, true, "stop_b");
    Waypoint* c = AddWaypoint("C", {1, 1}, false, "stop_c");
    MovableUnit* unit = AddUnit({"leave_a", "stop_b", "stop_c"});
    unit->Initialize(a, {a, b, c});
    events.clear();

    unit->MoveToNextWaypoint(false);
    // The departure is raised inside the call, before any frame has run.
    EXPECT_EQ(events, std::vector<std::string>{"A:exit"});
    EXPECT_TRUE(unit->IsMoving());
    FramesUntilStill(*unit);

    // B's exit comes before its enter: at a passing waypoint the next leg begins before the
    // arrival is reported.
    EXPECT_EQ(events,
              (std::vector<std::string>{"A:exit", "B:exit", "B:enter", "B:reached", "C:enter", "C:reached"}));
    EXPECT_TRUE(Engine::Vector3::Approximately(unit->GetTransform().Position(), {1, 1}));
    // C was added third, so its angle is 20 degrees. The walk from B to C goes straight up, which
    // is a rotation of zero, so a match shows that the unit took C's rotation on stopping.
    EXPECT_TRUE(
        Engine::Quaternion::Approximately(unit->GetTransform().Rotation(), c->GetTransform().Rotation()));
    EXPECT_EQ(unit->CurrentWaypoint(), c);
    EXPECT_TRUE(animator->IsTriggerSet("leave_a"));
    EXPECT_FALSE(animator->IsTriggerSet("stop_b")) << "a waypoint that passes units on sets no enter trigger";
    EXPECT_TRUE(animator->IsTriggerSet("stop_c"));
}

TEST_F(MovableUnitTest, APassingWaypointAtTheEndOfTheRouteStopsTheUnitWithoutATrigger) {
    Waypoint* a = AddWaypoint("A", {0, 0}, false);
    AddWaypoint("B", {0.5f, 0}, true, "stop_b");
    MovableUnit* unit = AddUnit({"stop_b"});
    unit->Initialize(a, waypoints);
    events.clear();
    unit->MoveToNextWaypoint(false);
    FramesUntilStill(*unit);
    // With no waypoint after B there is no B:exit, unlike a passing waypoint in mid-route.
    EXPECT_EQ(events, (std::vector<std::string>{"A:exit", "B:enter", "B:reached"}));
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_FALSE(animator->IsTriggerSet("stop_b"));
}

TEST_F(MovableUnitTest, AnInstantMoveRaisesOnlyTheDeparture) {
    Waypoint* a = AddWaypoint("A", {0, 0}, false, "", "leave_a");
    Waypoint* b = AddWaypoint("B", {3, 4}, false, "stop_b");
    MovableUnit* unit = AddUnit({"leave_a", "stop_b"});
    unit->Initialize(a, waypoints);
    events.clear();
    unit->MoveToNextWaypoint(true);
    EXPECT_EQ(events, std::vector<std::string>{"A:exit"});
    EXPECT_FALSE(unit->IsMoving());
    // Compared exactly, since an instant move places the unit on the waypoint instead of adding up
    // steps.
    EXPECT_EQ(unit->GetTransform().Position(), (Engine::Vector3{3, 4}));
    EXPECT_TRUE(
        Engine::Quaternion::Approximately(unit->GetTransform().Rotation(), b->GetTransform().Rotation()));
    // A frame runs before the checks, so a trigger set during an update would show as well.
    Frame();
    EXPECT_FALSE(animator->IsTriggerSet("leave_a"));
    EXPECT_FALSE(animator->IsTriggerSet("stop_b"));
}

TEST_F(MovableUnitTest, MovingOnWhileWalkingSkipsTheWaypointBeingApproached) {
    Waypoint* a = AddWaypoint("A", {0, 0}, false);
    AddWaypoint("B", {10, 0}, false);
    Waypoint* c = AddWaypoint("C", {0, 1}, false);
    MovableUnit* unit = AddUnit({});
    unit->Initialize(a, waypoints);
    unit->MoveToNextWaypoint(false);
    Frame();
    events.clear();
    // The first call took B off the route and this one takes C. The current waypoint changes on
    // arrival, not on departure, so A's exit is raised a second time and B raises nothing.
    unit->MoveToNextWaypoint(false);
    EXPECT_EQ(events, std::vector<std::string>{"A:exit"}) << "the current waypoint is still A";
    FramesUntilStill(*unit);
    EXPECT_EQ(unit->CurrentWaypoint(), c);
    EXPECT_EQ(events, (std::vector<std::string>{"A:exit", "C:enter", "C:reached"}));
}

TEST_F(MovableUnitTest, CoversSpeedTimesFrameTimeAndLandsOnTheFirstFrameWithinReach) {
    Waypoint* a = AddWaypoint("A", {0, 0}, false);
    AddWaypoint("B", {1, 0}, false);
    MovableUnit* unit = AddUnit({});
    unit->moveSpeed = 2;
    unit->Initialize(a, waypoints);
    unit->MoveToNextWaypoint(false);
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f);
        xs.push_back(unit->GetTransform().Position().x);
    }
    // Each frame covers 2 * 0.1 = 0.2. Before the fifth frame 0.2 is left, exactly one step, and
    // that already counts as within reach, so no sixth frame is needed.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "frame " << i;
    EXPECT_FALSE(unit->IsMoving()) << "arrived on the fifth frame, when 0.2 remained";
}

TEST_F(MovableUnitTest, InitializeKeepsTheRouteAfterTheStartWaypoint) {
    for (int i = 0; i < 5; ++i)
        AddWaypoint(std::string("W").append(std::to_string(i)), {static_cast<float>(i), 0}, false);
    MovableUnit* unit = AddUnit({});
    // Starting at W2 drops W0, W1 and W2 itself, leaving W3 and W4.
    unit->Initialize(waypoints[2], waypoints);
    EXPECT_EQ(unit->RouteLength(), 2);
    EXPECT_EQ(unit->GetTransform().Position(), (Engine::Vector3{2, 0}));
    unit->MoveToNextWaypoint(true);
    EXPECT_EQ(unit->CurrentWaypoint(), waypoints[3]);

    Waypoint* elsewhere = AddWaypoint("Elsewhere", {9, 9}, false);
    // A second call replaces the old route, which still held W4.
    unit->Initialize(elsewhere, {waypoints[0], waypoints[1]});
    EXPECT_EQ(unit->RouteLength(), 0) << "a start outside the list leaves the route empty";
    EXPECT_EQ(unit->CurrentWaypoint(), elsewhere);
    events.clear();
    unit->MoveToNextWaypoint(false);
    EXPECT_TRUE(events.empty()) << "an empty route raises nothing";
}

TEST_F(MovableUnitTest, PlacingAtAPassingWaypointSetsOffAtOnce) {
    Waypoint* a = AddWaypoint("A", {0, 0}, true);
    AddWaypoint("B", {0, 2}, false);
    MovableUnit* unit = AddUnit({});
    // No move is requested here: a start waypoint that passes units on makes initialising begin
    // the walk itself, and the unit is turned before the first frame.
    unit->Initialize(a, waypoints);
    EXPECT_TRUE(unit->IsMoving());
    EXPECT_TRUE(
        Engine::Quaternion::Approximately(unit->GetTransform().Rotation(), Engine::Quaternion::Identity()))
        << "walking up the screen faces +y";
}

}  // namespace
}  // namespace Checkpoint
