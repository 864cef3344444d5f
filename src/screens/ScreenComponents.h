#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Checkpoint {

/// Registers the screens' and pop-ups' component types.
void RegisterScreenComponents(Engine::ComponentRegistry& registry);

}  // namespace Checkpoint
