#pragma once

namespace Engine {

class ComponentRegistry;

/// Registers the engine's own component types (widgets, renderers, animation).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
