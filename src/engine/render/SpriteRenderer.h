#pragma once

#include <array>
#include <memory>

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// Draws a sprite at its object: the sprite's pivot on the object's position, one world unit per
/// `PixelsPerUnit` texture pixels, turned and scaled with the object.
class SpriteRenderer : public Drawable {
    ENGINE_COMPONENT(SpriteRenderer, Drawable)
public:
    void Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const override;
    Bounds WorldBounds() const override;

    std::shared_ptr<Sprite> sprite;
    bool flipX = false;
    bool flipY = false;

protected:
    void VisitFields(FieldVisitor& visitor);

private:
    /// The sprite's corners in world space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector3, 4> WorldCorners() const;
};

}  // namespace Engine
