#pragma once

#include <string>

#include "engine/render/TextAlignment.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A text label (UTF-8) inside the element's rectangle, wrapped at its width and placed by the
/// alignment. `fontSize` is the font's size in logical pixels.
class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    void Draw(DrawList& list, Rect rect) const override;

    std::string text;
    float fontSize = 40;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

protected:
    void VisitFields(FieldVisitor& visitor);
};

}  // namespace Engine
