/*
 * Fits a label's text to its rectangle and hands the result to the draw list, keeping the last fit
 * so that drawing an unchanged label does not fit it again.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Text::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "text", text);
    Field(visitor, "fontSize", fontSize);
    Field(visitor, "minFontSize", minFontSize);
    Field(visitor, "wrap", wrap);
    Field(visitor, "alignment", alignment);
    Field(visitor, "bold", bold);
}

const FittedText& Text::Fitted(float width, float height) const {
    TextFitSettings settings{fontSize, minFontSize, wrap, bold};
    const TextFitSettings& was = _fittedFor.settings;
    // These are the inputs of FitText, so a new setting that affects the fit must be compared here
    // too. Colour and alignment are read at drawing instead and need no new fit.
    if (_fittedFor.text != text || _fittedFor.width != width || _fittedFor.height != height ||
        was.fontSize != fontSize || was.minFontSize != minFontSize || was.wrap != wrap || was.bold != bold) {
        _fitted = FitText(text, width, height, settings);
        _fittedFor = {text, width, height, settings};
    }
    return _fitted;
}

void Text::Draw(DrawList& list, Rect rect) const {
    if (text.empty() || color.a <= 0 || fontSize <= 0)
        return;
    const FittedText& fitted = Fitted(rect.width, rect.height);
    list.AddText(TextRun{fitted.text, rect, fitted.fontSize, color, alignment, bold}, Id());
}

}  // namespace Engine
