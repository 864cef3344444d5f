#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    void VisitFields(FieldVisitor& visitor);

    std::shared_ptr<Mesh> mesh;
};

}  // namespace Engine
