/*
 * Adds the Statistic component type to the registry that the caller passes in.
 */
#include "statistics/StatisticsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "statistics/Statistic.h"

namespace Statistics {

void RegisterStatisticsComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Statistic>();
}

}  // namespace Statistics
