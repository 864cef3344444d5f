/*
 * Turns the finger's held travel into a clamped sideways offset each frame, switches the two cues
 * and places the object relative to the position it had at start. Whether a press counts is
 * settled once, on its first frame, and holds until release; without a counted press the offset
 * decays to zero.
 */
#include "gameplay/SwipeFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/input/Input.h"
#include "gameplay/GameController.h"
#include "gameplay/InputUtils.h"

namespace Checkpoint {

void SwipeFollower::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "swipeController", swipeController);
    Engine::Field(visitor, "approveCue", approveCue);
    Engine::Field(visitor, "rejectCue", rejectCue);
}

void SwipeFollower::OnStart() {
    _home = Owner().GetTransform().LocalPosition();
}

void SwipeFollower::OnUpdate() {
    const SwipeController* swipes = swipeController.Get();
    bool held = swipes && swipes->IsHeld();
    // Judged only as the press begins, so one that started over the interface stays ignored even
    // after sliding off it.
    if (held && !_wasHeld) {
        const GameController* game = GameController::Instance();
        _following = game && game->CanAction() && !InputUtils::IsPointerUnderUI();
    }
    _wasHeld = held;
    if (!held)
        _following = false;

    // _following is cleared whenever held is false, and held implies a controller, so swipes is
    // not null when read here.
    float travel = _following ? swipes->HeldTravel().x : 0;
    // 300 pixels of travel give 300 * 0.004 = 1.2, the full offset. The exponential decay makes
    // the spring back independent of the frame rate.
    if (_following)
        _offset = std::clamp(travel * kFollow, -kMaxOffset, kMaxOffset);
    else
        _offset *= std::exp(-kSpringRate * Engine::Time::DeltaTime());
    // The decay alone only approaches zero, so a tiny rest is snapped to it.
    if (std::fabs(_offset) < 1e-3f)
        _offset = 0;

    float decision = static_cast<float>(Engine::Input::ScreenWidth()) * SwipeController::kMinTravelShare;
    bool cue = _following && std::fabs(travel) >= decision / 3;
    if (Engine::GameObject* approve = approveCue.Get())
        approve->SetActive(cue && travel > 0);
    if (Engine::GameObject* reject = rejectCue.Get())
        reject->SetActive(cue && travel < 0);
    Place();
}

void SwipeFollower::Place() {
    Engine::Transform& transform = Owner().GetTransform();
    transform.SetLocalPosition({_home.x + _offset, _home.y, _home.z});
    // A move to the right tilts by a negative angle. The full offset of 1.2 gives 7.2 degrees,
    // just under kMaxTilt.
    float tilt = std::clamp(-_offset * kTiltPerUnit, -kMaxTilt, kMaxTilt);
    transform.SetLocalRotation(Engine::Quaternion::Euler({0, 0, tilt}));
}

}  // namespace Checkpoint
