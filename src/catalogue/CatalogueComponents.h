#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Checkpoint {

/// Registers the catalogue's component types.
void RegisterCatalogueComponents(Engine::ComponentRegistry& registry);

}  // namespace Checkpoint
