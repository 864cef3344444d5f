#pragma once

#include "engine/ui/PointerEventData.h"

namespace Engine {

/// A component told when a pointer is pressed on its element, and when that pointer is released
/// (wherever it is then, before any click), so it can show that it is held.
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(const PointerEventData& eventData) = 0;
    virtual void OnPointerRelease(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
