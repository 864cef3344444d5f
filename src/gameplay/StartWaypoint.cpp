/*
 * Names the waypoint's object after its queue number on creation, so number 0 becomes "Start
 * waypoint 0".
 */
#include "gameplay/StartWaypoint.h"

#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint::Waypoints {

void StartWaypoint::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "queueNumber", queueNumber);
}

void StartWaypoint::OnCreate() {
    Owner().SetName(Engine::Format("Start waypoint {0}", queueNumber));
}

}  // namespace Checkpoint::Waypoints
