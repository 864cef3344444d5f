/*
 * Lists the fields graphics share and works out the screen rectangle from the layout at each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

void Graphic::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color);
    Field(visitor, "raycastTarget", raycastTarget);
}

Rect Graphic::ScreenRect() const {
    return RectLayout::ScreenRectOf(Owner());
}

}  // namespace Engine
