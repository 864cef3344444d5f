#pragma once

#include <any>
#include <functional>
#include <vector>

#include "base/ui/Window.h"
#include "engine/core/Ref.h"
#include "gameplay/ItemType.h"
#include "gameplay/ProhibitedItem.h"

namespace Checkpoint::Windows {

/// The pop-up that shows which item kinds are prohibited today, each by its name and every item of
/// it. Opened at the start of a day with a callback that continues the start, and from the game
/// screen's list button without one. Each marker sits in a row of its own (its parent); the rows of
/// the day's kinds are stacked in list order, centred in their container, the others hidden.
class ProhibitedItemsWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(ProhibitedItemsWindow, BaseModule::Windows::Window)
public:
    struct WindowParameters {
        std::vector<ItemType> prohibitedTypes;
        /// Called once, when the pop-up closes (while it is still the top of the stack); may be empty.
        std::function<void()> onClosed;
    };

    void VisitFields(Engine::FieldVisitor& visitor);

    /// Shows exactly the markers of the prohibited kinds; parameters of another kind are ignored.
    void Show(const std::any& parameters) override;
    /// Every way out (button, back key) comes here: the callback first, then the base close.
    void Close() override;

    std::vector<Engine::Ref<ProhibitedItem>> items;
    float rowSpacing = 16;

private:
    void StackRows();

    std::function<void()> _onClose;
};

}  // namespace Checkpoint::Windows
