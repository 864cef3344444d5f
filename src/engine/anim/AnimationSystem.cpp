#include "engine/anim/AnimationSystem.h"

#include <deque>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/HookErrors.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
struct Part {
    ObjectId id;
    Component* component;
    Animated* animated;
};

/// What the animation phase keeps for one scene.
struct AnimationPhases {
    uint64_t sceneVersion = 0;
    std::vector<Part> parts;  // the animated parts in scene order, as of sceneVersion
    // One list per nested phase (a callback may run a frame of its own in tests), kept to spare allocations.
    std::deque<std::vector<Part>> walks;
    size_t depth = 0;
};

struct Nested {
    explicit Nested(size_t& depth) : depth(depth) { ++depth; }
    ~Nested() { --depth; }
    size_t& depth;
};

const std::vector<Part>& PartsInOrder(const Scene& scene, AnimationPhases& phases) {
    if (phases.sceneVersion == scene.Version())
        return phases.parts;
    phases.parts.clear();
    std::shared_ptr<const Scene::ComponentOrder> order = scene.Order();
    for (const Scene::OrderedComponent& entry : *order)
        if (entry.roles & kRoleBit<Animated>)
            phases.parts.push_back({entry.id, entry.component, entry.component->As<Animated>()});
    phases.sceneVersion = scene.Version();
    return phases.parts;
}

bool ShouldAnimate(const Component* component, const Scene& scene) {
    return component && component->Owner().GetScene() == &scene && component->IsActiveAndEnabled() &&
           !component->Owner().IsDestroyPending();
}
}  // namespace

size_t AnimationSystem::Count(Scene& scene) {
    return PartsInOrder(scene, scene.SystemState<AnimationPhases>()).size();
}

void AnimationSystem::Advance(Scene& scene) {
    float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0)
        return;
    AnimationPhases& phases = scene.SystemState<AnimationPhases>();
    if (phases.walks.size() <= phases.depth)
        phases.walks.emplace_back();
    std::vector<Part>& walk = phases.walks[phases.depth];
    walk = PartsInOrder(scene, phases);
    Nested nested(phases.depth);
    uint64_t version = scene.Version();
    for (const Part& part : walk) {
        // An earlier part's callbacks may have destroyed or deactivated this one: once the tree has
        // changed, each part is looked up by its id.
        Component* component =
            scene.Version() == version ? part.component : static_cast<Component*>(Object::Find(part.id));
        // State callbacks are hooks too: one that throws is reported and the other parts animate on.
        if (ShouldAnimate(component, scene))
            CallGuarded(part.id, [&part, deltaTime] { part.animated->Animate(deltaTime); });
    }
}

}  // namespace Engine
