/*
 * Defines the kinds of item and the single table of their names, which the EnumNames
 * specialisation hands to the engine.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// What a passenger carries. `None` carries nothing and is never prohibited.
enum class ItemType : int32_t {
    Weapon = 0,
    Food = 1,
    Animals = 2,
    Tools = 3,
    Poisons = 4,
    None = 5,
    Money = 6,
};

inline constexpr Engine::EnumName kItemTypeNames[] = {
    {"Weapon", 0}, {"Food", 1}, {"Animals", 2}, {"Tools", 3}, {"Poisons", 4}, {"None", 5}, {"Money", 6},
};
// Changing the enum without changing the table stops the build here.
static_assert(Engine::NamesEveryEnumerator<ItemType>(kItemTypeNames),
              "kItemTypeNames must name each ItemType in value order");

}  // namespace Checkpoint

template <>
struct Engine::EnumNames<Checkpoint::ItemType> {
    // The span refers to the constant array itself, so the names are not copied.
    static constexpr std::span<const Engine::EnumName> names = Checkpoint::kItemTypeNames;
};
