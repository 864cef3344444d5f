#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "gameplay/ItemType.h"

namespace Checkpoint {

/// Marks an icon as standing for one kind of item; screens show the icons of the day's prohibited kinds.
class ProhibitedItem : public Engine::Component {
    ENGINE_COMPONENT(ProhibitedItem)
public:
    void VisitFields(Engine::FieldVisitor& visitor) { Engine::Field(visitor, "Type", Type); }

    ItemType Type = ItemType::None;
};

}  // namespace Checkpoint
