/*
 * Draws an image as a single quad tinted by its colour, textured when it has a sprite, and names
 * its own fields for the visitor.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Image::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sprite", sprite);
    Field(visitor, "imageType", imageType);
    Field(visitor, "fillAmount", fillAmount);
}

void Image::Draw(DrawList& list, Rect rect) const {
    if (color.a <= 0)
        return;
    Rect uv = sprite ? sprite->UvRect() : Rect{0, 0, 1, 1};
    if (imageType == Type::Filled) {
        float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        // Shrinking both rectangles by one fraction cuts the picture: at 0.25 a 200-wide image
        // draws 50 wide, with the left quarter of its sprite.
        rect.width *= fill;
        uv.width *= fill;
    }
    if (rect.width <= 0 || rect.height <= 0)
        return;
    list.AddQuad(sprite ? sprite->GetTexture().get() : nullptr, BlendMode::Alpha,
                 {Vector2{rect.x, rect.y}, Vector2{rect.XMax(), rect.y}, Vector2{rect.XMax(), rect.YMax()},
                  Vector2{rect.x, rect.YMax()}},
                 uv, color, Id());
}

}  // namespace Engine
