#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace BaseModule {

/// Registers the studio library's component types (windows, pools, localisation, tools).
void RegisterBaseComponents(Engine::ComponentRegistry& registry);

}  // namespace BaseModule
