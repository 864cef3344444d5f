#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint {

/// Opens and closes the X-ray view with a short animation instead of in one frame: while `view` (the
/// object the checkpoint shows and hides) is active, `camera`'s picture opens from its middle band to
/// its full height in `seconds`, easing out; once it is hidden, it closes the same way and the camera's
/// object goes inactive. The camera's world window shrinks with its viewport, so the picture is cut,
/// not squashed.
class XRayViewTransition : public Engine::Component {
    ENGINE_COMPONENT(XRayViewTransition)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// How open the view is now, 0 (closed) to 1.
    float Openness() const { return _openness; }

    Engine::Ref<Engine::GameObject> view;
    Engine::Ref<Engine::Camera> camera;
    float seconds = 0.2f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();

    Engine::Rect _viewport;
    float _orthographicSize = 1;
    float _openness = 0;
};

}  // namespace Checkpoint
