/*
 * Moves its object along with a target by a fixed world-space offset. Assigning a target through
 * SetFollowTarget records the offset, and each update subtracts it from the target's position.
 */
#include "base/tools/CameraFollower.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BaseModule::Camera {

void CameraFollower::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "followTarget", followTarget);
    Engine::Field(visitor, "follow", follow);
    Engine::Field(visitor, "freezeX", freezeX);
    Engine::Field(visitor, "freezeY", freezeY);
    Engine::Field(visitor, "freezeZ", freezeZ);
}

void CameraFollower::SetFollowTarget(Engine::GameObject* target) {
    if (target)
        _offset = target->GetTransform().Position() - GetTransform().Position();
    followTarget = target;
}

void CameraFollower::OnUpdate() {
    Engine::GameObject* target = followTarget.Get();
    if (!target || !follow)
        return;
    Engine::Vector3 own = GetTransform().Position();
    // With the target at x = 10 and the follower at 4, the offset is 6; when the target reaches
    // 15, the follower goes to 9.
    Engine::Vector3 wanted = target->GetTransform().Position() - _offset;
    GetTransform().SetPosition(
        {freezeX ? own.x : wanted.x, freezeY ? own.y : wanted.y, freezeZ ? own.z : wanted.z});
}

}  // namespace BaseModule::Camera
