#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/EnumName.h"

namespace Statistics {

/// Which analytics back end: `Statistic::Type` names it where the game sends events.
enum class StatisticType : int32_t {
    AppMetrica = 0,
    AppsFlyer = 1,
};

inline constexpr Engine::EnumName kStatisticTypeNames[] = {{"AppMetrica", 0}, {"AppsFlyer", 1}};
static_assert(Engine::NamesEveryEnumerator<StatisticType>(kStatisticTypeNames),
              "kStatisticTypeNames must name each StatisticType in value order");

}  // namespace Statistics

template <>
struct Engine::EnumNames<Statistics::StatisticType> {
    static constexpr std::span<const Engine::EnumName> names = Statistics::kStatisticTypeNames;
};
