#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Pool {

/// Marks a copy made by the objects pool: which pool it belongs to and whether it is idle there.
/// The pool adds it; nothing else should.
class PoolObject : public Engine::Component {
    ENGINE_COMPONENT(PoolObject)
public:
    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "poolId", poolId);
        Engine::Field(visitor, "inPool", inPool);
    }

    int32_t poolId = 0;
    bool inPool = false;
};

}  // namespace BaseModule::Pool
