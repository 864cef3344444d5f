#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Camera {

/// Keeps its object at the distance it had from a target when the target was assigned, while the target
/// moves. A frozen axis keeps the follower's own coordinate.
class CameraFollower : public Engine::Component {
    ENGINE_COMPONENT(CameraFollower)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::GameObject* FollowTarget() const { return followTarget.Get(); }
    /// Records the offset to `target` (target minus follower, in world space) and follows it; nullptr
    /// stops following and keeps the old offset.
    void SetFollowTarget(Engine::GameObject* target);

    Engine::Ref<Engine::GameObject> followTarget;
    /// Following pauses while false; turning it back on jumps to the target minus the recorded offset.
    bool follow = true;
    bool freezeX = false;
    bool freezeY = false;
    bool freezeZ = false;

protected:
    void OnCreate() override { SetFollowTarget(followTarget.Get()); }
    void OnUpdate() override;

private:
    Engine::Vector3 _offset;
};

}  // namespace BaseModule::Camera
