/*
 * Fits its own rectangle to the width of the label's text. The header's OnUpdate calls Arrange on
 * each update, so a changed text or frame is followed without any notification.
 */
#include "screens/TextUnderline.h"

#include "engine/render/TextAlignment.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Checkpoint::Windows {

void TextUnderline::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "label", label);
}

void TextUnderline::Arrange() {
    const Engine::Text* text = label.Get();
    Engine::RectLayout* own = Owner().GetComponent<Engine::RectLayout>();
    const Engine::RectLayout* frame = text ? text->Owner().GetComponent<Engine::RectLayout>() : nullptr;
    if (!own || !frame)
        return;
    Engine::Vector2 size = frame->sizeDelta;
    float width = text->Fitted(size.x, size.y).width;
    // Only the horizontal values are written; the underline's height and vertical place stay as
    // set up.
    own->anchorMin.x = own->anchorMax.x = 0;
    own->pivot.x = 0;
    own->sizeDelta.x = width;
    // The free width is shared out by alignment. For a text of 100 in a frame of 300, a horizontal
    // part of 0 gives x = 0, 1 gives 100 (centred) and 2 gives 200 (right edge).
    own->anchoredPosition.x =
        (size.x - width) * 0.5f * static_cast<float>(Engine::HorizontalPart(text->alignment));
}

}  // namespace Checkpoint::Windows
