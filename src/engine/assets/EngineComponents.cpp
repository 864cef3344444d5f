#include "engine/assets/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace Engine {

void RegisterEngineComponents(ComponentRegistry& registry) { registry.Register<Button>(); }

}  // namespace Engine
