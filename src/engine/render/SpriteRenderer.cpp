#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void SpriteRenderer::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sprite", sprite);
    Field(visitor, "flipX", flipX);
    Field(visitor, "flipY", flipY);
}

void SpriteRenderer::Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const {
    if (!sprite)
        return;
    Vector2 size = sprite->WorldSize();
    Vector2 pivot = sprite->Pivot();
    float left = -pivot.x * size.x;
    float bottom = -pivot.y * size.y;
    float right = left + size.x;
    float top = bottom + size.y;
    // Flipping mirrors the picture about the pivot; the texture coordinates stay with their corners.
    float mirrorX = flipX ? -1.0f : 1.0f;
    float mirrorY = flipY ? -1.0f : 1.0f;

    Placement placement = WorldPlacement();
    auto corner = [&](float x, float y) {
        return view.WorldToScreen(placement.ToWorld({x * mirrorX, y * mirrorY, 0}));
    };
    list.AddQuad(TextureFor(look, sprite->GetTexture().get()), BlendFor(look),
                 {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)},
                 sprite->UvRect(), TintFor(look), Id());
}

}  // namespace Engine
