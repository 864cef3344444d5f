/*
 * Lays out the active children of a row in two passes. Arrange first measures what each child
 * really shows and adds up the total width, then places the children from left to right. The
 * second pass needs that total, which is why the measurements are kept in a list.
 */
#include "screens/CentredRow.h"

#include <vector>

#include "engine/render/TextAlignment.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Windows {

namespace {
struct Cell {
    Engine::RectLayout* layout;
    float inkLeft;  // where the content starts inside the child's rectangle
    float width;    // of the content
};
}  // namespace

void CentredRow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "spacing", spacing);
}

void CentredRow::Arrange() {
    Engine::RectLayout* own = Owner().GetComponent<Engine::RectLayout>();
    if (!own)
        return;
    std::vector<Cell> cells;
    float total = 0;
    // Children without a layout, switched off or about to be destroyed take neither width nor
    // spacing.
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        Engine::GameObject* child = Owner().Child(i);
        Engine::RectLayout* layout = child->GetComponent<Engine::RectLayout>();
        if (!layout || !child->ActiveSelf() || child->IsDestroyPending())
            continue;
        Engine::Vector2 size = layout->sizeDelta;
        Cell cell{layout, 0, size.x};
        if (const Engine::Text* text = child->GetComponent<Engine::Text>()) {
            // An empty label counts as zero wide but still keeps its place, so the spacing beside
            // it remains.
            cell.width = text->text.empty() ? 0 : text->Fitted(size.x, size.y).width;
            // The spare width left of the text depends on its alignment: a part of 0 gives none, 1
            // half and 2 all. A 100 wide label with 40 of text and part 1 starts its ink at 30.
            cell.inkLeft = (size.x - cell.width) * 0.5f * static_cast<float>(Engine::HorizontalPart(text->alignment));
        }
        // Tested before the push, so the first cell adds no spacing.
        total += cell.width + (cells.empty() ? 0 : spacing);
        cells.push_back(cell);
    }
    // In a row 300 wide, contents of 20 and 30 with spacing 12 total 62, so x starts at 119 and
    // the second child's content at 151. Contents wider than the row give a negative start and
    // stick out equally on both sides.
    float x = (own->sizeDelta.x - total) * 0.5f;
    for (const Cell& cell : cells) {
        cell.layout->anchorMin.x = cell.layout->anchorMax.x = 0;
        cell.layout->pivot.x = 0;
        // Moves the rectangle back by the blank part, so that the visible content starts at x, not
        // the rectangle's edge.
        cell.layout->anchoredPosition.x = x - cell.inkLeft;
        x += cell.width + spacing;
    }
}

}  // namespace Checkpoint::Windows
