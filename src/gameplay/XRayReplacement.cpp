/*
 * Sets a replacement shader on the camera of the same object while this component is enabled, and
 * resets it on disable. Without a camera on that object both steps do nothing.
 */
#include "gameplay/XRayReplacement.h"

#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Checkpoint {

void XRayReplacement::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "XRayShader", XRayShader);
}

void XRayReplacement::OnEnable() {
    if (auto* camera = Owner().GetComponent<Engine::Camera>())
        camera->SetReplacementShader(XRayShader, kShaderTag);
}

void XRayReplacement::OnDisable() {
    if (auto* camera = Owner().GetComponent<Engine::Camera>())
        camera->ResetReplacementShader();
}

}  // namespace Checkpoint
