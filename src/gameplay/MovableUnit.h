#pragma once

#include <string>
#include <vector>

#include "base/collections/EditableQueue.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "gameplay/Waypoint.h"

namespace Checkpoint::Units {

/// Anything that walks at the checkpoint: it follows a route of waypoints, stops or walks on as
/// each says, fires their animation triggers and raises their events.
///
/// | state    | to walking                                  | to standing                              |
/// |----------|---------------------------------------------|------------------------------------------|
/// | standing | MoveToNextWaypoint(false), route not empty  | -                                        |
/// | walking  | MoveToNextWaypoint(false) again (retarget)  | arrival at a stopping waypoint, or at a  |
/// |          |                                             | passing one with the route used up       |
///
/// Units are seen from above: a walking unit turns its local +y towards where it goes.
/// Subclasses extend creation through OnUnitCreated, which runs after the base has found the
/// animation controller.
class MovableUnit : public Engine::Component {
    ENGINE_COMPONENT(MovableUnit)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Sets the route to the waypoints after `startWaypoint` and places the unit there.
    void Initialize(Waypoints::Waypoint* startWaypoint, const std::vector<Waypoints::Waypoint*>& waypoints);
    void AddWaypoints(const std::vector<Waypoints::Waypoint*>& waypoints);
    /// Leaves the current waypoint for the next one of the route, walking or at once.
    void MoveToNextWaypoint(bool instantly);

    bool IsMoving() const { return _isMoving; }
    Waypoints::Waypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    Waypoints::Waypoint* NextWaypoint() const { return _nextWaypoint.Get(); }
    int RouteLength() const { return _route.Count(); }
    Engine::AnimationController* AnimationController() const { return _animationController.Get(); }

    float moveSpeed = 2;
    Engine::Event<Waypoints::Waypoint*> WayPointReached;

protected:
    virtual void OnUnitCreated() {}
    void OnUpdate() override;

    Engine::Ref<Engine::AnimationController> _animationController;

private:
    void OnCreate() final;
    void PlaceAt(Waypoints::Waypoint& waypoint);
    void Arrive(Waypoints::Waypoint& waypoint);
    void SetTrigger(const std::string& trigger);

    BaseModule::Collections::EditableQueue<Engine::Ref<Waypoints::Waypoint>> _route;
    Engine::Ref<Waypoints::Waypoint> _currentWaypoint;
    Engine::Ref<Waypoints::Waypoint> _nextWaypoint;
    bool _isMoving = false;
};

}  // namespace Checkpoint::Units
