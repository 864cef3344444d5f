#include "engine/anim/AnimationSystem.h"

#include <algorithm>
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

struct Ordered {
    std::vector<size_t> key;  // the place in the scene tree, see SceneOrderKey
    Entry entry;
};

std::vector<size_t> SceneOrderKey(const Component& component) {
    // Objects count from 1 and a 0 closes the path, so an object's components sort before its children's.
    std::vector<size_t> key;
    const GameObject& owner = component.Owner();
    for (size_t i = 0; i < owner.ComponentCount(); ++i) {
        if (owner.ComponentAt(i) == &component) {
            key.push_back(i);
            break;
        }
    }
    key.push_back(0);
    for (const GameObject* object = &owner; object; object = object->Parent())
        key.push_back(object->SiblingIndex() + 1);
    std::reverse(key.begin(), key.end());
    return key;
}

bool ShouldAnimate(const Component* component, const Scene& scene) {
    return component && component->Owner().GetScene() == &scene && component->IsActiveAndEnabled() &&
           !component->Owner().IsDestroyPending();
}
}  // namespace

void AnimationSystem::Add(Component& component, Animated& animated) {
    for (const Entry& entry : g_entries)
        if (entry.id == component.Id())
            return;
    g_entries.push_back({component.Id(), &animated});
}

void AnimationSystem::Remove(const Component& component) {
    std::erase_if(g_entries, [&component](const Entry& entry) { return entry.id == component.Id(); });
}

size_t AnimationSystem::Count() {
    std::erase_if(g_entries, [](const Entry& entry) { return !Object::IsAlive(entry.id); });
    return g_entries.size();
}

void AnimationSystem::Advance(Scene& scene) {
    float deltaTime = Time::DeltaTime();
    if (deltaTime <= 0)
        return;
    std::erase_if(g_entries, [](const Entry& entry) { return !Object::IsAlive(entry.id); });
    std::vector<Ordered> phase;
    for (const Entry& entry : g_entries) {
        auto* component = static_cast<Component*>(Object::Find(entry.id));
        if (ShouldAnimate(component, scene))
            phase.push_back({SceneOrderKey(*component), entry});
    }
    std::sort(phase.begin(), phase.end(), [](const Ordered& a, const Ordered& b) { return a.key < b.key; });
    for (const Ordered& part : phase) {
        // An earlier part's callbacks may have destroyed or deactivated this one.
        auto* component = static_cast<Component*>(Object::Find(part.entry.id));
        // State callbacks are hooks too: one that throws is reported and the other parts still animate.
        if (ShouldAnimate(component, scene))
            CallGuarded(part.entry.id, [&part, deltaTime] { part.entry.animated->Animate(deltaTime); });
    }
}

}  // namespace Engine
