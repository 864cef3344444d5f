#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

/// Places a user-interface element inside its parent's rectangle (logical screen pixels, origin at
/// the bottom left, y up).
///
/// The anchors are fractions of the parent's rectangle: with anchorMin equal to anchorMax the element
/// has a fixed size (`sizeDelta`) at a point of the parent; with them apart it stretches with the
/// parent, `sizeDelta` being added to the span between them. The pivot (a fraction of the element)
/// is placed `anchoredPosition` away from the anchors' point at the pivot's fraction. The object's
/// local scale then scales the rectangle about the pivot, children included; rotation is ignored.
/// An element without a layout fills its parent's rectangle. With `safeArea` on, it is placed in the part
/// of its parent inside the screen's safe area (Input::SafeArea): a top bar stays below a notch, a
/// button above the system's bar, while backgrounds beside them still reach the screen's edges.
class RectLayout : public Component {
    ENGINE_COMPONENT(RectLayout)
public:
    void VisitFields(FieldVisitor& visitor);

    /// This element's rectangle inside `parent`, before scaling.
    Rect Place(Rect parent) const;

    /// The rectangle an object of a canvas tree occupies, given its parent's: its layout's (if it
    /// has one), scaled by its local scale about the pivot.
    static Rect RectOf(const GameObject& object, Rect parent);
    /// The rectangle an object occupies on the screen, from the outermost canvas above it (the whole
    /// logical screen when there is none). For hit tests; drawing computes it on the way down.
    static Rect ScreenRectOf(const GameObject& object);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    bool safeArea = false;
};

}  // namespace Engine
