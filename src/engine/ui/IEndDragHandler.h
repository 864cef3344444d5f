#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told when its drag ends, at the pointer's release.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
