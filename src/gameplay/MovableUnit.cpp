/*
 * Walks a unit along a queue of waypoints. MoveToNextWaypoint takes the next one off the route and
 * sets the unit walking, OnUpdate moves it frame by frame, and Arrive either sends it on or lets
 * it stop. Initialize comes first, as it fills the route and gives the unit its starting place.
 * Waypoints are held by reference and looked up again at each use, because listeners may destroy
 * objects during a call.
 */
#include "gameplay/MovableUnit.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint::Units {

using Waypoints::Waypoint;

void MovableUnit::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "moveSpeed", moveSpeed);
}

void MovableUnit::OnCreate() {
    _animationController = Owner().GetComponentInChildren<Engine::AnimationController>(true);
    OnUnitCreated();
}

void MovableUnit::Initialize(Waypoint* startWaypoint, const std::vector<Waypoint*>& waypoints) {
    _route.Clear();
    AddWaypoints(waypoints);
    // Drops the waypoints up to and including the start: a route A, B, C started at B keeps only
    // C. A start that is not in the list leaves the route empty.
    while (!_route.IsEmpty())
        if (_route.Dequeue().Get() == startWaypoint)
            break;
    // A unit placed anew stands there, even if it was walking to a waypoint of its old route.
    _isMoving = false;
    // This has to follow the reset of _isMoving, since a start waypoint that passes units on sets
    // the unit walking again.
    if (startWaypoint)
        PlaceAt(*startWaypoint);
}

void MovableUnit::AddWaypoints(const std::vector<Waypoint*>& waypoints) {
    for (Waypoint* waypoint : waypoints)
        _route.Enqueue(Engine::Ref<Waypoint>(waypoint));
}

void MovableUnit::MoveToNextWaypoint(bool instantly) {
    if (_route.IsEmpty())
        return;
    // A waypoint that no longer exists is used up all the same, and the unit stays as it was.
    Waypoint* next = _route.Dequeue().Get();
    if (!next)
        return;
    _nextWaypoint = next;
    Engine::ObjectId self = Id();
    // _currentWaypoint remains the last one reached during the walk, while NextWaypoint() already
    // gives the new goal to listeners of this departure.
    if (Waypoint* current = _currentWaypoint.Get())
        current->ExitWaypoint(this);
    // A listener of the departure may have destroyed this unit at once.
    if (!Engine::Object::IsAlive(self))
        return;
    // A jump fires no exit trigger and raises no arrival, but a waypoint that passes units on
    // still starts the walk to the one after it.
    if (instantly) {
        _isMoving = false;
        PlaceAt(*next);
        return;
    }
    Engine::Vector3 toward = next->GetTransform().Position() - GetTransform().Position();
    // With no distance in x and y there is no direction to face, so the rotation is kept. Walking
    // towards +x gives atan2(-1, 0), or -90 degrees, which turns local +y to +x.
    if (toward.x != 0 || toward.y != 0) {
        float degrees = std::atan2(-toward.x, toward.y) * 180.0f / std::numbers::pi_v<float>;
        GetTransform().SetRotation(Engine::Quaternion::AngleAxis(degrees, {0, 0, 1}));
    }
    if (Waypoint* current = _currentWaypoint.Get())
        SetTrigger(current->exitTrigger);
    _isMoving = true;
}

void MovableUnit::OnUpdate() {
    if (!_isMoving)
        return;
    Waypoint* target = _nextWaypoint.Get();
    if (!target) {
        _isMoving = false;
        return;
    }
    Engine::Vector3 goal = target->GetTransform().Position();
    // The step is cut off at the goal, so a fast unit cannot overshoot: at speed 2, a frame of 0.5
    // s covers at most 1 unit.
    Engine::Vector3 position =
        Engine::Vector3::MoveTowards(GetTransform().Position(), goal, Engine::Time::DeltaTime() * moveSpeed);
    GetTransform().SetPosition(position);
    if (Engine::Vector3::Approximately(position, goal))
        Arrive(*target);
}

void MovableUnit::Arrive(Waypoint& waypoint) {
    _isMoving = false;
    GetTransform().SetRotation(waypoint.GetTransform().Rotation());
    _currentWaypoint = &waypoint;
    Engine::Ref<Waypoint> reached = &waypoint;
    // Moving on comes before the enter event, so at a passing waypoint the departure is raised
    // first and enter listeners find the unit already walking, if the route had more.
    if (waypoint.moveToNextWhenReached)
        MoveToNextWaypoint(false);
    else
        SetTrigger(waypoint.enterTrigger);
    Engine::ObjectId self = Id();
    if (Waypoint* still = reached.Get())
        still->EnterWaypoint(this);
    // The event belongs to the unit, so it is raised only if the enter listeners left the unit
    // alive; its argument is null if they destroyed the waypoint.
    if (Engine::Object::IsAlive(self))
        WayPointReached.Raise(reached.Get());
}

void MovableUnit::PlaceAt(Waypoint& waypoint) {
    _currentWaypoint = &waypoint;
    GetTransform().SetPosition(waypoint.GetTransform().Position());
    GetTransform().SetRotation(waypoint.GetTransform().Rotation());
    if (waypoint.moveToNextWhenReached)
        MoveToNextWaypoint(false);
}

void MovableUnit::SetTrigger(const std::string& trigger) {
    // A waypoint without a trigger name fires nothing.
    if (trigger.empty())
        return;
    if (Engine::AnimationController* controller = _animationController.Get())
        controller->SetTrigger(trigger);
}

}  // namespace Checkpoint::Units
