#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "gameplay/ItemType.h"
#include "gameplay/MovableUnit.h"

namespace Checkpoint::Units {

/// A walking unit that carries one item and has a name: the key of its photo and the identity
/// compared with the wanted person's.
class Passenger : public MovableUnit {
    ENGINE_COMPONENT(Passenger, MovableUnit)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Checkpoint::ItemType ItemType() const { return _itemType; }
    /// Gives the passenger its item: attached under `itemContainer` with its local placement, hidden.
    void PutItem(Checkpoint::ItemType itemType, Engine::GameObject& item);
    void SetItemActive(bool isActive);
    Engine::GameObject* Item() const { return _item.Get(); }
    /// "Passenger with item Food".
    std::string ToString() const;

    std::string passengerName;
    Engine::Ref<Engine::GameObject> itemContainer;
    /// Which form a text speaking of the passenger takes, in languages whose words have a gender.
    bool female = false;

private:
    Checkpoint::ItemType _itemType = Checkpoint::ItemType::None;
    Engine::Ref<Engine::GameObject> _item;
};

}  // namespace Checkpoint::Units
