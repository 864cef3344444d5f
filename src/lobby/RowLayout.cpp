/*
 * Places a container's children in a row by walking them with a running x, starting afresh on each
 * call.
 */
#include "lobby/RowLayout.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Checkpoint::Lobby {

void RowLayout::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "spacing", spacing);
    Engine::Field(visitor, "padding", padding);
}

// With padding 10, spacing 24 and widths 100 and 50, the cells start at 10 and 134, and the
// container becomes 194 wide.
void RowLayout::Arrange() {
    float x = padding;
    bool first = true;
    const Engine::GameObject& row = Owner();
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        Engine::GameObject* child = row.Child(i);
        Engine::RectLayout* cell = child->GetComponent<Engine::RectLayout>();
        if (!cell || !child->ActiveSelf() || child->IsDestroyPending())
            continue;
        // The gap goes before each placed cell except the first, so skipped children leave no gap
        // behind.
        if (!first)
            x += spacing;
        first = false;
        // Anchor and pivot both sit at the left middle, so x is the cell's left edge and does not
        // shift when the container is resized below.
        cell->anchorMin = cell->anchorMax = {0, 0.5f};
        cell->pivot = {0, 0.5f};
        cell->anchoredPosition = {x, 0};
        x += cell->sizeDelta.x;
    }
    if (Engine::RectLayout* own = Owner().GetComponent<Engine::RectLayout>())
        own->sizeDelta.x = x + padding;
}

}  // namespace Checkpoint::Lobby
