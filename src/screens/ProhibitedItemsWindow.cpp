#include "screens/ProhibitedItemsWindow.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "screens/ItemMarkers.h"

namespace Checkpoint::Windows {

void ProhibitedItemsWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "items", items);
}

void ProhibitedItemsWindow::Show(const std::any& parameters) {
    const auto* record = std::any_cast<WindowParameters>(&parameters);
    if (!record)
        return;
    _onClose = record->onClosed;
    ShowMarkers(items, record->prohibitedTypes);
}

void ProhibitedItemsWindow::Close() {
    // Taken out first: the callback may open windows, and it must run only once.
    std::function<void()> callback = std::move(_onClose);
    _onClose = nullptr;
    if (callback)
        callback();
    Window::Close();
}

}  // namespace Checkpoint::Windows
