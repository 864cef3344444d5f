#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerPressHandler.h"

namespace Engine {

/// A widget that reports clicks. Pointer clicks reach it through the user-interface event system;
/// `Click` is the one place a click is raised.
///
/// It shows what it will do with its face (the Graphic on its object, and its size):
///
/// | state                           | scale | face colour                        |
/// |---------------------------------|-------|------------------------------------|
/// | ready                           | 1     | as designed                        |
/// | held down (interactable)        | 0.95, about its centre | darker (kPressedShade)  |
/// | not interactable                | 1     | greyed and half transparent        |
///
/// The look follows `interactable` from the next frame on; nothing else about the button changes.
class Button : public Component, public IPointerClickHandler, public IPointerPressHandler {
    ENGINE_COMPONENT(Button)
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kPressedShade = 0.8f;
    static constexpr float kDisabledShade = 0.6f;
    static constexpr float kDisabledAlpha = 0.5f;

    void VisitFields(FieldVisitor& visitor) { Field(visitor, "interactable", interactable); }

    /// Raises onClick if the button is interactable and active.
    void Click() {
        if (interactable && IsActiveAndEnabled())
            onClick.Raise();
    }

    void OnPointerClick(const PointerEventData& /*eventData*/) override { Click(); }
    void OnPointerPress(const PointerEventData& eventData) override;
    void OnPointerRelease(const PointerEventData& eventData) override;

    bool IsHeld() const { return _held; }

    bool interactable = true;
    Event<> onClick;

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowLook();

    bool _held = false;
    bool _shownHeld = false;
    bool _shownInteractable = true;
    // What the design gave, kept while another look shows.
    std::optional<Color> _faceColor;
    std::optional<Vector2> _anchoredPosition;
    Vector3 _scale;
};

}  // namespace Engine
