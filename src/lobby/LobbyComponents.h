#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Checkpoint {

/// Registers the lobby's and its store's component types.
void RegisterLobbyComponents(Engine::ComponentRegistry& registry);

}  // namespace Checkpoint
