#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told when the pointer comes over its element or one of the element's descendants.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
