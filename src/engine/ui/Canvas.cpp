/*
 * Draws a canvas by walking its object tree from the root, which gets the whole screen as its
 * rectangle. Each child's rectangle is worked out from its parent's on the way down, and an
 * inactive child is skipped with all below it.
 */
#include "engine/ui/Canvas.h"

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"

namespace Engine {

namespace {
void DrawElement(const GameObject& object, Rect rect, DrawList& list) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Graphic* graphic = object.ComponentAt(i)->As<Graphic>();
        if (graphic && graphic->Enabled())
            graphic->Draw(list, rect);
    }
    const RectMask* mask = object.GetComponent<RectMask>();
    bool clips = mask && mask->Enabled();
    // Pushed after the object's own graphics, so the mask clips the children only; the pop below
    // must match it.
    if (clips)
        list.PushClip(rect);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = *object.Child(i);
        if (child.ActiveInHierarchy())
            DrawElement(child, RectLayout::RectOf(child, rect), list);
    }
    if (clips)
        list.PopClip();
}
}  // namespace

void Canvas::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "sortingOrder", sortingOrder);
}

void Canvas::Draw(DrawList& list) const {
    Rect screen{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    DrawElement(Owner(), screen, list);
}

}  // namespace Engine
