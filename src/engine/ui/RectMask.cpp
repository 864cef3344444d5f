/*
 * Tests a point against the screen rectangle of each ancestor with an enabled mask, and stops at
 * the first one that shuts it out.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Engine {

bool RectMask::IsVisibleThroughMasks(const GameObject& object, Vector2 point) {
    for (const GameObject* above = object.Parent(); above; above = above->Parent()) {
        const RectMask* mask = above->GetComponent<RectMask>();
        if (mask && mask->Enabled() && !RectLayout::ScreenRectOf(*above).Contains(point))
            return false;
    }
    return true;
}

}  // namespace Engine
