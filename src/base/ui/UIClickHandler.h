#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace BaseModule::Tools::UI {

/// Makes any user-interface element clickable: a click on its object's element (or a child's)
/// raises onClick.
class UIClickHandler : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(UIClickHandler)
public:
    using PointerClickEvent = Engine::Event<>;

    void OnPointerClick(const Engine::PointerEventData& /*eventData*/) override { onClick.Raise(); }

    PointerClickEvent onClick;
};

}  // namespace BaseModule::Tools::UI
