/*
 * Extends the walking unit with one carried item, which PutItem attaches and hides until
 * SetItemActive shows it.
 */
#include "gameplay/Passenger.h"

#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Units {

void Passenger::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "passengerName", passengerName);
    Engine::Field(visitor, "itemContainer", itemContainer);
    Engine::Field(visitor, "female", female);
}

void Passenger::PutItem(Checkpoint::ItemType itemType, Engine::GameObject& item) {
    _itemType = itemType;
    Engine::GameObject* container = itemContainer.Get();
    // Without a container the item hangs directly under the passenger's own object.
    item.SetParent(container ? container : &Owner(), false);
    _item = &item;
    item.SetActive(false);
}

void Passenger::SetItemActive(bool isActive) {
    // Nothing happens if no item was put or it no longer exists.
    if (Engine::GameObject* item = _item.Get())
        item->SetActive(isActive);
}

std::string Passenger::ToString() const {
    return Engine::Format("Passenger with item {0}", Engine::EnumNameOf(_itemType));
}

}  // namespace Checkpoint::Units
