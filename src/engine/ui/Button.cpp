#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

namespace {
Color Shaded(Color color, float shade, float alpha = 1) {
    return {color.r * shade, color.g * shade, color.b * shade, color.a * alpha};
}
}  // namespace

void Button::OnPointerPress(const PointerEventData&) {
    _held = interactable;
    ShowLook();
}

void Button::OnPointerRelease(const PointerEventData&) {
    // Undone before the click is worked out, so the release is judged against the button's full size.
    _held = false;
    ShowLook();
}

void Button::OnUpdate() {
    if (_shownInteractable != interactable)
        ShowLook();
}

void Button::OnDisable() {
    // A button hidden while held (its card closed by a key) comes back as designed.
    _held = false;
    ShowLook();
}

void Button::ShowLook() {
    bool held = _held && interactable;
    if (Graphic* face = Owner().GetComponent<Graphic>()) {
        if (!_faceColor && (held || !interactable))
            _faceColor = face->GetColor();
        if (_faceColor) {
            Color design = *_faceColor;
            if (held)
                face->SetColor(Shaded(design, kPressedShade));
            else if (!interactable)
                face->SetColor(Shaded(design, kDisabledShade, kDisabledAlpha));
            else {
                face->SetColor(design);
                _faceColor.reset();
            }
        }
    }
    if (held != _shownHeld) {
        Transform& transform = Owner().GetTransform();
        RectLayout* layout = Owner().GetComponent<RectLayout>();
        if (held && layout) {
            // The layout scales about the pivot; the shift keeps the centre where it was.
            Rect rect = RectLayout::ScreenRectOf(Owner());
            _anchoredPosition = layout->anchoredPosition;
            layout->anchoredPosition =
                layout->anchoredPosition + Vector2{(0.5f - layout->pivot.x) * rect.width * (1 - kPressedScale),
                                                   (0.5f - layout->pivot.y) * rect.height * (1 - kPressedScale)};
        } else if (layout && _anchoredPosition) {
            layout->anchoredPosition = *_anchoredPosition;
            _anchoredPosition.reset();
        }
        if (held) {
            _scale = transform.LocalScale();
            transform.SetLocalScale({_scale.x * kPressedScale, _scale.y * kPressedScale, _scale.z});
        } else {
            transform.SetLocalScale(_scale);
        }
        _shownHeld = held;
    }
    _shownInteractable = interactable;
}

}  // namespace Engine
