#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told when a drag begins: the pointer moved past the threshold since the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
