/*
 * Hands the engine's built-in component types to a ComponentRegistry, one Register call per type,
 * so that the list of built-in components is kept in one place.
 */
#include "engine/EngineComponents.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

// A component class added to the engine needs its include above and its own line here, or this
// function will not register it. The registry belongs to the caller and is only filled here.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Button>();
    registry.Register<AnimationController>();
    registry.Register<ClipPlayer>();
    registry.Register<ParticleEmitter>();
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
    registry.Register<Canvas>();
    registry.Register<RectLayout>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<ScrollRect>();
    registry.Register<RectMask>();
    // The physics components are part of the built-in set too, next to the widgets, renderers and
    // animation types.
    registry.Register<Rigidbody2D>();
    registry.Register<PolygonCollider2D>();
}

}  // namespace Engine
