#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Engine {

/// A widget that reports clicks. Pointer clicks reach it through the user-interface event system;
/// `Click` is the one place a click is raised.
class Button : public Component, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    void VisitFields(FieldVisitor& visitor) { Field(visitor, "interactable", interactable); }

    /// Raises onClick if the button is interactable and active.
    void Click() {
        if (interactable && IsActiveAndEnabled())
            onClick.Raise();
    }

    void OnPointerClick(const PointerEventData& /*eventData*/) override { Click(); }

    bool interactable = true;
    Event<> onClick;
};

}  // namespace Engine
