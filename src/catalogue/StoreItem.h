#pragma once

#include <cstdint>

#include "engine/scene/FieldVisitor.h"
#include "catalogue/ObjectsType.h"

namespace Checkpoint {

/// An item and its price in coins.
struct StoreItem {
    ObjectsType type = ObjectsType::Desktop1;
    int32_t price = 0;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "type", type);
        Engine::Field(visitor, "price", price);
    }
};

}  // namespace Checkpoint
