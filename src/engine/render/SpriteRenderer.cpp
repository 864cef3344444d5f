/*
 * Turns a sprite into one textured quad. WorldCorners lays the picture out around its pivot and
 * places it in the world; Draw projects those corners to the screen and WorldBounds encloses them,
 * so both follow the same flips and placement.
 */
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

// Needs a sprite: both callers test for one first.
std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    Vector2 size = sprite->WorldSize();
    Vector2 pivot = sprite->Pivot();
    // With a pivot of 0.5 and a width of 2 the picture runs from -1 to 1; with a pivot of 0 it
    // runs from 0 to 2.
    float left = -pivot.x * size.x;
    float bottom = -pivot.y * size.y;
    float right = left + size.x;
    float top = bottom + size.y;
    // Flipping mirrors the picture about the pivot; the texture coordinates stay with their corners.
    float mirrorX = flipX ? -1.0f : 1.0f;
    float mirrorY = flipY ? -1.0f : 1.0f;
    Placement placement = WorldPlacement();
    // The mirroring comes before the placement, so a flip follows the object's own axes however it
    // is turned.
    auto corner = [&](float x, float y) { return placement.ToWorld({x * mirrorX, y * mirrorY, 0}); };
    return {corner(left, bottom), corner(right, bottom), corner(right, top), corner(left, top)};
}

void SpriteRenderer::Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const {
    if (!sprite)
        return;
    std::array<Vector3, 4> corners = WorldCorners();
    list.AddQuad(TextureFor(look, sprite->GetTexture().get()), BlendFor(look),
                 {view.WorldToScreen(corners[0]), view.WorldToScreen(corners[1]),
                  view.WorldToScreen(corners[2]), view.WorldToScreen(corners[3])},
                 sprite->UvRect(), TintFor(look), Id());
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite)
        return Drawable::WorldBounds();
    std::array<Vector3, 4> corners = WorldCorners();
    // Starts from a real corner, so the box takes in no point outside the sprite.
    Bounds bounds = Bounds::At(corners[0]);
    for (Vector3 corner : corners)
        bounds.Encapsulate(corner);
    return bounds;
}

}  // namespace Engine
