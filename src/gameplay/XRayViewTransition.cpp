/*
 * Moves an openness value towards 1 or 0 each frame, depending on whether the view object is
 * active, and derives the camera's viewport, size and active state from it. The full-size values
 * are captured once at creation, before the first Apply overwrites them.
 */
#include "gameplay/XRayViewTransition.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

void XRayViewTransition::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "view", view);
    Engine::Field(visitor, "camera", camera);
    Engine::Field(visitor, "seconds", seconds);
}

void XRayViewTransition::OnCreate() {
    if (Engine::Camera* lens = camera.Get()) {
        _viewport = lens->viewport;
        _orthographicSize = lens->orthographicSize;
    }
    Apply();
}

void XRayViewTransition::OnUpdate() {
    const Engine::GameObject* shown = view.Get();
    float target = shown && shown->ActiveSelf() ? 1.0f : 0.0f;
    // A duration of zero or less completes the whole move in one frame.
    float step = seconds > 0 ? Engine::Time::DeltaTime() / seconds : 1.0f;
    float next = _openness < target ? std::min(target, _openness + step) : std::max(target, _openness - step);
    if (next == _openness && (next == 0 || next == 1))
        return;
    _openness = next;
    Apply();
}

void XRayViewTransition::Apply() {
    Engine::Camera* lens = camera.Get();
    if (!lens)
        return;
    // Cubic ease-out: an openness of 0.5 gives 1 - 0.125 = 0.875 of the height, shifted by 0.0625
    // of it to stay centred.
    float eased = 1 - (1 - _openness) * (1 - _openness) * (1 - _openness);
    lens->viewport = {_viewport.x, _viewport.y + _viewport.height * (1 - eased) * 0.5f, _viewport.width,
                      _viewport.height * eased};
    // The floor keeps the size above zero when the view is fully closed.
    lens->orthographicSize = _orthographicSize * std::max(eased, 0.01f);
    lens->Owner().SetActive(_openness > 0);
}

}  // namespace Checkpoint
