#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Checkpoint {

/// Registers every component type the engine and the game's files may name.
void RegisterComponents(Engine::ComponentRegistry& registry);

}  // namespace Checkpoint
