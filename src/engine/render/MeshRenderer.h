#pragma once

#include "engine/render/Drawable.h"

namespace Engine {

/// Draws the mesh of the MeshFilter on the same object, placed by the object, textured with the
/// material's "_MainTex" (flat colour without one). Nothing is drawn without a filter or a mesh.
class MeshRenderer : public Drawable {
    ENGINE_COMPONENT(MeshRenderer, Drawable)
public:
    void Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const override;
    Bounds WorldBounds() const override;
};

}  // namespace Engine
