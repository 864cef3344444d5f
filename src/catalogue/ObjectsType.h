#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "engine/scene/EnumName.h"

namespace Checkpoint {

/// The customisation items. The values are stored in players' profiles and the names are data (store
/// icons are the sprites named after them, log lines print them): never renumber or rename one.
enum class ObjectsType : int32_t {
    Desktop1 = 0,
    Desktop2 = 1,
    Desktop3 = 2,
    Desktop4 = 3,
    Detector1 = 4,
    Detector2 = 5,
    Detector3 = 6,
    Detector4 = 7,
    OfficeHat1 = 8,
    OfficeHat2 = 9,
    OfficeHat3 = 10,
    OfficeHat4 = 11,
    OfficeHat5 = 12,
    OfficerAccessories1 = 13,
    OfficerAccessories2 = 14,
    OfficerAccessories3 = 15,
    OfficerAccessories4 = 16,
    OfficerUniform1 = 17,
    OfficerUniform2 = 18,
    OfficerUniform3 = 19,
    OfficerUniform4 = 20,
    OfficerUniform5 = 21,
    OfficerAccessories0 = 22,
};

inline constexpr Engine::EnumName kObjectsTypeNames[] = {
    {"Desktop1", 0},
    {"Desktop2", 1},
    {"Desktop3", 2},
    {"Desktop4", 3},
    {"Detector1", 4},
    {"Detector2", 5},
    {"Detector3", 6},
    {"Detector4", 7},
    {"OfficeHat1", 8},
    {"OfficeHat2", 9},
    {"OfficeHat3", 10},
    {"OfficeHat4", 11},
    {"OfficeHat5", 12},
    {"OfficerAccessories1", 13},
    {"OfficerAccessories2", 14},
    {"OfficerAccessories3", 15},
    {"OfficerAccessories4", 16},
    {"OfficerUniform1", 17},
    {"OfficerUniform2", 18},
    {"OfficerUniform3", 19},
    {"OfficerUniform4", 20},
    {"OfficerUniform5", 21},
    {"OfficerAccessories0", 22},
};
static_assert(Engine::NamesEveryEnumerator<ObjectsType>(kObjectsTypeNames),
              "kObjectsTypeNames must name each ObjectsType in value order");

/// The values run from 0 to one below this, each with its name above.
inline constexpr int32_t kObjectsTypeCount = static_cast<int32_t>(std::size(kObjectsTypeNames));

/// The enumerator's name ("OfficeHat2"), or the number for a value outside the enumeration.
std::string ObjectsTypeName(ObjectsType type);

}  // namespace Checkpoint

template <>
struct Engine::EnumNames<Checkpoint::ObjectsType> {
    static constexpr std::span<const Engine::EnumName> names = Checkpoint::kObjectsTypeNames;
};
