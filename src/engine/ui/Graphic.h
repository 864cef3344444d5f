#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tintable.h"

namespace Engine {

class DrawList;

/// A user-interface element that draws inside its object's rectangle (an image or a text label).
/// `raycastTarget` says whether pointer hit tests see it.
class Graphic : public Component, public Tintable {
public:
    /// The name reference fields of this base type give in messages; concrete types name themselves.
    static constexpr std::string_view StaticTypeName = "Graphic";

    /// The shared fields, then the concrete type's (VisitGraphicFields).
    void VisitFields(FieldVisitor& visitor) final;

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }

    /// Adds its drawing inside `rect` (logical screen pixels) to the list's current pass.
    virtual void Draw(DrawList& list, Rect rect) const = 0;

    /// The rectangle it occupies on the screen now.
    Rect ScreenRect() const;

    Color color;
    bool raycastTarget = true;

protected:
    virtual void VisitGraphicFields(FieldVisitor& /*visitor*/) {}
};

}  // namespace Engine
