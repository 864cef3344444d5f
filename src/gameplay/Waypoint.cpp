/*
 * Hands the waypoint's stop flag and its two animation trigger names to a field visitor; the
 * events are not visited.
 */
#include "gameplay/Waypoint.h"

#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Waypoints {

void Waypoint::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "moveToNextWhenReached", moveToNextWhenReached);
    Engine::Field(visitor, "enterTrigger", enterTrigger);
    Engine::Field(visitor, "exitTrigger", exitTrigger);
}

}  // namespace Checkpoint::Waypoints
