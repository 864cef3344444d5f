#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/DrawLook.h"
#include "engine/render/Material.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tintable.h"

namespace Engine {

class DrawList;
class Texture;
class ViewProjection;

/// A component that draws into the world through the cameras (a sprite or a mesh).
///
/// Cameras draw them by `sortingOrder` (lower first), equal orders in scene order. `layer` (0 to 31)
/// is matched against each camera's culling mask. The drawn colour is `color` times the material's.
class Drawable : public Component, public Tintable, public WorldRenderable {
public:
    ENGINE_ABSTRACT_COMPONENT(Drawable)
public:
    void VisitFields(FieldVisitor& visitor);

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    int64_t RenderOrder() const override { return sortingOrder; }
    int32_t RenderLayer() const override { return layer; }
    const Material* RenderMaterial() const override { return material.get(); }

    /// The world-space box around what it draws; a drawable with nothing to draw has a box of no
    /// size at its object's position.
    virtual Bounds WorldBounds() const;

    int32_t sortingOrder = 0;
    int32_t layer = 0;
    std::shared_ptr<Material> material;
    Color color;

protected:
    /// The colour, blend and texture a look gives; `own` is the texture the object draws by itself.
    Color TintFor(const DrawLook& look) const;
    static BlendMode BlendFor(const DrawLook& look);
    static const Texture* TextureFor(const DrawLook& look, const Texture* own);

    /// The object's world placement, read once per drawing.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        Vector3 ToWorld(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    };
    Placement WorldPlacement() const;
};

/// Component-wise product.
constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace Engine
