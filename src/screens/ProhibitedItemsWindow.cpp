/*
 * Shows the markers of the day's prohibited kinds, then lays out their rows. Show runs ShowMarkers
 * before StackRows because the layout reads each marker's active flag to decide which rows take
 * part. The caller's callback waits in _onClose until Close runs it.
 */
#include "screens/ProhibitedItemsWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "screens/ItemMarkers.h"

namespace Checkpoint::Windows {

void ProhibitedItemsWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "items", items);
    Engine::Field(visitor, "rowSpacing", rowSpacing);
}

void ProhibitedItemsWindow::Show(const std::any& parameters) {
    const auto* record = std::any_cast<WindowParameters>(&parameters);
    if (!record)
        return;
    _onClose = record->onClosed;
    ShowMarkers(items, record->prohibitedTypes);
    StackRows();
}

void ProhibitedItemsWindow::StackRows() {
    std::vector<Engine::RectLayout*> shown;
    float height = 0;
    for (const Engine::Ref<ProhibitedItem>& ref : items) {
        ProhibitedItem* marker = ref.Get();
        Engine::GameObject* row = marker ? marker->Owner().Parent() : nullptr;
        Engine::RectLayout* layout = row ? row->GetComponent<Engine::RectLayout>() : nullptr;
        if (!layout)
            continue;
        // The row follows its marker, and a hidden row is left out of the sum below, so it leaves
        // no gap.
        row->SetActive(marker->Owner().ActiveSelf());
        if (!row->ActiveSelf())
            continue;
        // Spacing is added before every shown row but the first: three rows count two gaps.
        height += layout->sizeDelta.y + (shown.empty() ? 0 : rowSpacing);
        shown.push_back(layout);
    }
    // The container is taken from the first shown row, so all rows are expected to share that
    // parent.
    Engine::GameObject* container = shown.empty() ? nullptr : shown.front()->Owner().Parent();
    Engine::RectLayout* area = container ? container->GetComponent<Engine::RectLayout>() : nullptr;
    if (!area)
        return;
    // The top edge of the centred stack, measured up from the container's bottom. With a height of
    // 200, two rows of 40 and a spacing of 16, the stack is 96 high and starts at 148; the rows'
    // bottoms land at 108 and 52, leaving 52 free above and below.
    float top = (area->sizeDelta.y + height) * 0.5f;
    for (Engine::RectLayout* layout : shown) {
        top -= layout->sizeDelta.y;
        // Anchors and pivot go to the bottom left corner, so that the y set below is the height of
        // the row's bottom edge above the container's.
        layout->anchorMin = layout->anchorMax = {0, 0};
        layout->pivot = {0, 0};
        layout->anchoredPosition.y = top;
        top -= rowSpacing;
    }
}

void ProhibitedItemsWindow::Close() {
    // Taken out first: the callback may open windows, and it must run only once.
    std::function<void()> callback = std::move(_onClose);
    // Emptied explicitly, as a moved-from std::function may still hold something.
    _onClose = nullptr;
    if (callback)
        callback();
    Window::Close();
}

}  // namespace Checkpoint::Windows
