#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/core/HookErrors.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
struct Entry {
    ObjectId id;
    Animated* animated;
};

std::vector<Entry> g_entries;
uint64_t g_entriesChanged = 0;  // counts changes of g_entries, so the phase's list knows when to look again

struct Part {
    ObjectId id;
    Component* component;
    Animated* animated;
};

/// The added parts of one scene in scene order, kept until the scene or the added parts change.
struct Phase {
    uint64_t sceneVersion = 0;
    uint64_t entriesChanged = 0;
    std::vector<Part> parts;
};
Phase g_phase;
// One list per nested phase (a callback may run a frame of its own in tests), kept to spare allocations.
std::deque<std::vector<Part>> g_walks;
size_t g_depth = 0;

struct Nested {
    Nested() { ++g_depth; }
    ~Nested() { --g_depth; }
};

bool IsAdded(ObjectId id) {
    return std::any_of(g_entries.begin(), g_entries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

const std::vector<Part>& PartsInOrder(const Scene& scene) {
    if (g_phase.sceneVersion == scene.Version() && g_phase.entriesChanged == g_entriesChanged)
        return g_phase.parts;
    g_phase.parts.clear();
    std::shared_ptr<const Scene::ComponentOrder> order = scene.Order();
    for (const Scene::OrderedComponent& entry : *order)
        if (auto* animated = dynamic_cast<Animated*>(entry.component); animated && IsAdded(entry.id))
            g_phase.parts.push_back({entry.id, entry.component, animated});
    g_phase.sceneVersion = scene.Version();
    g_phase.entriesChanged = g_entriesChanged;
    return g_phase.parts;
}

bool ShouldAnimate(const Component* component, const Scene& scene) {
    return component && component->Owner().GetScene() == &scene && component->IsActiveAndEnabled() &&
           !component->Owner().IsDestroyPending();
}
}  // namespace

void AnimationSystem::Add(Component& component, Animated& animated) {
    if (IsAdded(component.Id()))
        return;
    g_entries.push_back({component.Id(), &animated});
    ++g_entriesChanged;
}

void AnimationSystem::Remove(const Component& component) {
    if (std::erase_if(g_entries, [&component](const Entry& entry) { return entry.id == component.Id(); }) > 0)
        ++g_entriesChanged;
}

size_t AnimationSystem::Count() {
    if (std::erase_if(g_entries, [](const Entry& entry) { return !Object::IsAlive(entry.id); }) > 0)
        ++g_entriesChanged;
    return g_entries.size();
}

void AnimationSystem::Advance(Scene& scene) {
    float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0)
        return;
    if (g_walks.size() <= g_depth)
        g_walks.emplace_back();
    std::vector<Part>& walk = g_walks[g_depth];
    walk = PartsInOrder(scene);
    Nested nested;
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
