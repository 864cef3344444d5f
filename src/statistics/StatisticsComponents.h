#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Statistics {

/// Registers the analytics' component types.
void RegisterStatisticsComponents(Engine::ComponentRegistry& registry);

}  // namespace Statistics
