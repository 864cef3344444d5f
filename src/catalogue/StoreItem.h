#pragma once

#include <cstdint>

#include "catalogue/ObjectsType.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// The profile's look slot an item fills.
enum class LookSlot { Desktop, Detector, Uniform, Hat, Glasses };
inline constexpr LookSlot kLookSlots[] = {LookSlot::Desktop, LookSlot::Detector, LookSlot::Uniform, LookSlot::Hat,
                                          LookSlot::Glasses};

/// An item, its price in coins and the slot of the store's list it is in.
struct StoreItem {
    ObjectsType type = ObjectsType::Desktop1;
    int32_t price = 0;
    LookSlot slot = LookSlot::Desktop;  // from the list, not the entry

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "type", type);
        Engine::Field(visitor, "price", price);
    }
};

}  // namespace Checkpoint
