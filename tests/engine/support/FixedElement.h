#pragma once

#include "engine/core/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Engine::Testing {

/// A user-interface child of `parent` with a fixed rectangle, measured from the parent's bottom-left corner.
inline GameObject* FixedElement(GameObject& parent, const char* name, Rect rect) {
    GameObject* object = parent.CreateChild(name);
    auto* layout = object->AddComponent<RectLayout>();
    layout->anchorMin = layout->anchorMax = layout->pivot = {0, 0};
    layout->anchoredPosition = {rect.x, rect.y};
    layout->sizeDelta = {rect.width, rect.height};
    return object;
}

}  // namespace Engine::Testing
