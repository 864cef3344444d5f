#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component that can be dragged: told in every frame the pointer moves during its drag. Drags go to the
/// nearest object with one, from the pressed element up.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
