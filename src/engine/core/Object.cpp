#include "engine/core/Object.h"

#include <vector>

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so index 0 with generation 0 is "none"
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

// Process-wide on purpose: a handle kept from one run must never find an object of another, which
// one registry of generations guarantees and a registry per context could not.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(registry.slots.size());
        registry.slots.push_back(Slot{});
    }
    Slot& slot = registry.slots[index];
    slot.object = this;
    _id = ObjectId{index, slot.generation};
    ++registry.live;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[_id.index];
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    registry.freeSlots.push_back(_id.index);
    --registry.live;
}

std::string Object::Describe() const {
    return "an engine object";
}

Object* Object::Find(ObjectId id) {
    if (id.IsNone())
        return nullptr;
    Registry& registry = TheRegistry();
    if (id.index >= registry.slots.size())
        return nullptr;
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return TheRegistry().live;
}

}  // namespace Engine
