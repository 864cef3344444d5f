#pragma once

#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "gameplay/ItemType.h"

namespace Checkpoint {

/// The item templates that show one kind of item.
struct ItemSet {
    ItemType type = ItemType::None;
    std::vector<Engine::TemplateRef<Engine::GameObject>> objects;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "type", type);
        Engine::Field(visitor, "objects", objects);
    }
};

}  // namespace Checkpoint
