#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Checkpoint {

/// Registers the day's component types and its animation states' behaviours.
void RegisterGameplayComponents(Engine::ComponentRegistry& registry);

}  // namespace Checkpoint
