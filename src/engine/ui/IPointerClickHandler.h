#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told of a click: a press and a release over the same handler, with no drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
