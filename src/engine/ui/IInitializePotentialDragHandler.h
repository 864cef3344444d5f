#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component that may be dragged, told when a press lands on it (before the drag threshold is passed).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
