#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Checkpoint::Units {
class MovableUnit;
}

namespace Checkpoint::Waypoints {

/// A marker that walking units head for. It says whether a unit stops here or walks straight on,
/// which animation triggers to fire when a unit stops here or leaves, and tells listeners about
/// arrivals and departures; the gameplay is built from these events.
class Waypoint : public Engine::Component {
    ENGINE_COMPONENT(Waypoint)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    void EnterWaypoint(Units::MovableUnit* waypointFollower) { onEnter.Raise(waypointFollower); }
    void ExitWaypoint(Units::MovableUnit* waypointFollower) { onExit.Raise(waypointFollower); }

    bool moveToNextWhenReached = true;
    std::string enterTrigger;
    std::string exitTrigger;
    Engine::Event<Units::MovableUnit*> onEnter;
    Engine::Event<Units::MovableUnit*> onExit;
};

}  // namespace Checkpoint::Waypoints
