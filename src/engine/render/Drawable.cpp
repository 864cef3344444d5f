/*
 * Works out the tint, blend and texture a subclass draws with under a camera's look, and reads the
 * object's transform for its placement and its fallback box.
 */
#include "engine/render/Drawable.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Drawable::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sortingOrder", sortingOrder);
    Field(visitor, "layer", layer);
    Field(visitor, "material", material);
    Field(visitor, "color", color);
}

Color Drawable::TintFor(const DrawLook& look) const {
    // With a material the two colours multiply: alpha 0.5 on both draws at 0.25.
    return look.material ? Multiply(color, look.material->color) : color;
}

BlendMode Drawable::BlendFor(const DrawLook& look) {
    return look.material ? look.material->blend : BlendMode::Alpha;
}

const Texture* Drawable::TextureFor(const DrawLook& look, const Texture* own) {
    // Only a replacement look imposes its texture, and only if it has one. A look marked
    // `replaced` must carry a material.
    if (look.replaced && look.material->MainTexture())
        return look.material->MainTexture();
    return own;
}

Bounds Drawable::WorldBounds() const {
    return Bounds::At(GetTransform().Position());
}

Drawable::Placement Drawable::WorldPlacement() const {
    const Transform& transform = GetTransform();
    return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

}  // namespace Engine
