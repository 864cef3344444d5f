#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "gameplay/SwipeController.h"

namespace Checkpoint {

/// Makes the swipe at the desk felt before it decides: while the finger is down on a passenger who
/// waits for a decision, this object (the passport) follows the finger sideways with a slight tilt,
/// and the cue of the way it would go (`approveCue` to the right, `rejectCue` to the left) shows once
/// the finger has gone a third of the way to a decision; released, it springs back to its place.
/// A press on the user interface moves nothing.
class SwipeFollower : public Engine::Component {
    ENGINE_COMPONENT(SwipeFollower)
public:
    /// How far the object goes for the finger's travel (world units a logical pixel), at most
    /// kMaxOffset; how much it tilts a world unit (degrees), at most kMaxTilt.
    static constexpr float kFollow = 0.004f;
    static constexpr float kMaxOffset = 1.2f;
    static constexpr float kTiltPerUnit = 6;
    static constexpr float kMaxTilt = 8;
    /// How quickly it springs back: the share of the way left that remains after one second.
    static constexpr float kSpringRate = 14;

    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<SwipeController> swipeController;
    Engine::Ref<Engine::GameObject> approveCue;
    Engine::Ref<Engine::GameObject> rejectCue;

    float OffsetX() const { return _offset; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Place();

    Engine::Vector3 _home;
    float _offset = 0;
    bool _wasHeld = false;
    bool _following = false;
};

}  // namespace Checkpoint
