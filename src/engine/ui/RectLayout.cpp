/*
 * Computes where user-interface elements lie on the screen. Place does the anchor and pivot
 * arithmetic for one element, RectOf adds the safe area and the scale, and ScreenRectOf repeats
 * RectOf from the canvas downwards, each result being the parent of the next.
 */
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {
// Rectangles that do not overlap give a size of zero, not a negative one.
Rect Intersection(Rect a, Rect b) {
    float x = std::max(a.x, b.x);
    float y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x),
            std::max(0.0f, std::min(a.YMax(), b.YMax()) - y)};
}
}  // namespace

void RectLayout::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "anchorMin", anchorMin);
    Field(visitor, "anchorMax", anchorMax);
    Field(visitor, "pivot", pivot);
    Field(visitor, "anchoredPosition", anchoredPosition);
    Field(visitor, "sizeDelta", sizeDelta);
    Field(visitor, "safeArea", safeArea);
}

// In a 400 by 300 parent at the origin, the default layout has its anchors at (200, 150) and a
// size of 100 by 100, so it starts at (150, 100).
Rect RectLayout::Place(Rect parent) const {
    float minX = parent.x + anchorMin.x * parent.width;
    float maxX = parent.x + anchorMax.x * parent.width;
    float minY = parent.y + anchorMin.y * parent.height;
    float maxY = parent.y + anchorMax.y * parent.height;
    float width = maxX - minX + sizeDelta.x;
    float height = maxY - minY + sizeDelta.y;
    float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

Rect RectLayout::RectOf(const GameObject& object, Rect parent) {
    const RectLayout* layout = object.GetComponent<RectLayout>();
    if (!layout)
        return parent;
    Rect rect = layout->Place(layout->safeArea ? Intersection(parent, Input::SafeArea()) : parent);
    Vector3 scale = object.GetTransform().LocalScale();
    if (scale.x == 1 && scale.y == 1)
        return rect;
    // The pivot's point stays fixed: x 150, width 100 and pivot 0.5 at scale 2 give x 100 and
    // width 200.
    float pivotX = rect.x + layout->pivot.x * rect.width;
    float pivotY = rect.y + layout->pivot.y * rect.height;
    return {pivotX + (rect.x - pivotX) * scale.x, pivotY + (rect.y - pivotY) * scale.y, rect.width * scale.x,
            rect.height * scale.y};
}

Rect RectLayout::ScreenRectOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    size_t outermostCanvas = 0;
    // The last canvas met on the way up is the outermost. Its index is stored plus one, so 0 can
    // mean none.
    for (const GameObject* at = &object; at; at = at->Parent()) {
        chain.push_back(at);
        if (at->GetComponent<Canvas>())
            outermostCanvas = chain.size();
    }
    Rect rect{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    // The canvas itself covers the screen; the objects below it are placed one by one.
    size_t start = outermostCanvas > 0 ? outermostCanvas - 1 : chain.size();
    // The chain starts at the object, so counting down places parents before children.
    for (size_t i = start; i-- > 0;)
        rect = RectOf(*chain[i], rect);
    return rect;
}

}  // namespace Engine
