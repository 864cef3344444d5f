/*
 * Registers the engine's own component types, so that files can name them.
 */
#include "engine/assets/EngineComponents.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"

namespace Engine {

// Call it once per registry: a second call would throw at the first name.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Button>();
    registry.Register<AnimationController>();
    registry.Register<ClipPlayer>();
    registry.Register<ParticleEmitter>();
}

}  // namespace Engine
