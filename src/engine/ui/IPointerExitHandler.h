#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told when the pointer leaves its element and the element's descendants.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
