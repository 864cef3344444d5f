#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

/// Clips the element's descendants to its rectangle: what lies outside is neither drawn nor hit by
/// the pointer. A scroll view's viewport carries one so that the content scrolled out of view
/// disappears at its edges. Masks inside masks clip to the overlap.
class RectMask : public Component {
    ENGINE_COMPONENT(RectMask)
public:
    /// Whether every enabled mask above `object` (not its own) lets a point through.
    static bool IsVisibleThroughMasks(const GameObject& object, Vector2 point);
};

}  // namespace Engine
