#pragma once

#include <string>

#include "engine/render/TextAlignment.h"
#include "engine/render/TextFit.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// A text label (UTF-8) inside the element's rectangle, placed by the alignment. `fontSize` is the
/// font's size in logical pixels. The text is fitted to the rectangle (FitText): it shrinks down to
/// `minFontSize` (0: it keeps its size), then wraps at spaces if `wrap` is set.
class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    void Draw(DrawList& list, Rect rect) const override;

    /// The text as it is drawn in a frame of that size; kept until the text, the size or a setting
    /// changes.
    const FittedText& Fitted(float width, float height) const;

    std::string text;
    float fontSize = 40;
    float minFontSize = 0;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;

protected:
    void VisitFields(FieldVisitor& visitor);

private:
    struct FittedFor {
        std::string text;
        float width = -1;
        float height = -1;
        TextFitSettings settings;
    };
    mutable FittedFor _fittedFor;
    mutable FittedText _fitted;
};

}  // namespace Engine
