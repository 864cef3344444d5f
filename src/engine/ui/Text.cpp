#include "engine/ui/Text.h"

#include "engine/render/DrawList.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Text::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "text", text);
    Field(visitor, "fontSize", fontSize);
    Field(visitor, "alignment", alignment);
    Field(visitor, "bold", bold);
}

void Text::Draw(DrawList& list, Rect rect) const {
    if (text.empty() || color.a <= 0 || fontSize <= 0)
        return;
    list.AddText(TextRun{text, rect, fontSize, color, alignment, bold}, Id());
}

}  // namespace Engine
