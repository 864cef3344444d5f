#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Checkpoint {

/// Makes the camera on its object draw the X-ray look: only what carries the "XRay" shader tag.
class XRayReplacement : public Engine::Component {
    ENGINE_COMPONENT(XRayReplacement)
public:
    static constexpr const char* kShaderTag = "XRay";

    void VisitFields(Engine::FieldVisitor& visitor);

    std::shared_ptr<Engine::Material> XRayShader;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Checkpoint
