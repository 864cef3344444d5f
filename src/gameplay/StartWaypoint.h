#pragma once

#include <cstdint>

#include "gameplay/Waypoint.h"

namespace Checkpoint::Waypoints {

/// Where the passenger at one place of the queue starts (0 is the front).
class StartWaypoint : public Waypoint {
    ENGINE_COMPONENT(StartWaypoint, Waypoint)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    int32_t queueNumber = 0;

protected:
    void OnCreate() override;
};

}  // namespace Checkpoint::Waypoints
