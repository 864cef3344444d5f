#pragma once

#include "catalogue/ObjectsType.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// One entry of the catalogue: an item and the template of its look.
struct ObjectSet {
    ObjectsType type = ObjectsType::Desktop1;
    Engine::TemplateRef<Engine::GameObject> go;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "type", type);
        Engine::Field(visitor, "go", go);
    }
};

}  // namespace Checkpoint
