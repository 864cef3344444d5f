#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

/// Identity of a live engine object: a slot and the slot's generation, so an id outlives its object
/// safely and a reused slot never answers for the old object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 means "no object"

    bool IsNone() const { return generation == 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

}  // namespace Engine

template <>
struct std::hash<Engine::ObjectId> {
    size_t operator()(Engine::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{id.generation} << 32) | id.index);
    }
};
