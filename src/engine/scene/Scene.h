#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/GameObject.h"

namespace Engine {

/// The tree of live objects. It owns its root objects, runs the component hooks in the frame order,
/// defers destruction to the end of the frame and keeps the timed routines.
/// Creating a scene makes it the current one; destroying it runs every object's destruction hooks and
/// makes the newest scene still alive current.
class Scene;
void DestroyImmediate(Object* object);

class Scene {
public:
    /// A component of the scene order: the pointer is good while Version() is the one the order was
    /// taken at; after a change, look the id up first.
    struct OrderedComponent {
        Component* component;
        ObjectId id;
        uint32_t roles;  // the type's engine roles (kRoleBit), so systems filter without asking it
    };
    using ComponentOrder = std::vector<OrderedComponent>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene objects live in, or nullptr when none exists.
    static Scene* Current();

    /// Creates an active root object.
    GameObject* CreateObject(std::string name);
    /// Takes a detached object tree as the root at `index` (the last one by default, or when `index`
    /// is past the end); its hooks run before this returns.
    GameObject* AddRoot(std::unique_ptr<GameObject> root, size_t index = SIZE_MAX);
    size_t RootCount() const { return _roots.size(); }
    GameObject* Root(size_t index) const { return _roots.at(index).get(); }
    /// The object at a path of names from a root, active or not.
    GameObject* Find(std::string_view path) const;

    /// The first component of type T on an active object, depth first in scene order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : _roots)
            if (T* match = root->GetComponentInChildren<T>(false))
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            std::vector<T*> more = root->GetComponentsInChildren<T>(false);
            found.insert(found.end(), more.begin(), more.end());
        }
        return found;
    }

    /// Destroys at the end of the frame: until then the object stays in the tree.
    void Destroy(Object& object);
    /// Destroys now, running the hooks.
    void DestroyImmediate(Object& object);
    /// Keeps a root object (the root of `object`) when another scene file is loaded.
    void KeepAcrossLoads(GameObject& object);
    bool IsKeptAcrossLoads(const GameObject& object) const;
    /// Destroys every root not kept across loads, ready for another scene file.
    void UnloadExceptKept();

    /// Frame phases, called by the frame loop in this order.
    void RunPendingStarts();
    void RunUpdates();
    void BroadcastFocus(bool hasFocus);
    void FlushDestroys();

    RoutineScheduler& Routines() { return _routines; }

    /// The state a system keeps for this scene (one of each type), made on first use and destroyed
    /// with the scene: no system's state outlives its scene or is shared by two.
    template <class State>
    State& SystemState() {
        for (const auto& [key, state] : _systemStates)
            if (key == &kSystemStateKey<State>)
                return *static_cast<State*>(state.get());
        auto state = std::make_shared<State>();
        _systemStates.emplace_back(&kSystemStateKey<State>, state);
        return *state;
    }

    /// Changes with every change of the tree's shape (objects added, removed, moved, activated or
    /// deactivated; components added, removed, enabled or disabled), never with a field's value.
    /// Versions are unique across scenes, so a cache keyed by one never mistakes another scene for this.
    uint64_t Version() const { return _version; }
    /// Every component whose enable hook is in force, depth first in scene order (a parent's before its
    /// children's, on one object in component order). One walk per version: the frame's phases share
    /// it instead of walking the tree each. Holding the pointer keeps the list alive while hooks
    /// change the tree.
    std::shared_ptr<const ComponentOrder> Order() const;

private:
    friend class GameObject;
    friend class Component;
    friend void DestroyImmediate(Object* object);

    void NoteChange();

    void QueueStart(Component& component);
    /// An entry of an order taken at `version`: its component if still there, else nullptr.
    Component* Still(const OrderedComponent& entry, uint64_t version) const;
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    static void MarkDestroyPending(GameObject& object);
    static void RunDestroyHooks(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<ObjectId> _pendingStarts;
    std::vector<ObjectId> _destroyQueue;
    std::vector<ObjectId> _kept;
    uint64_t _version;
    mutable uint64_t _orderVersion = 0;
    mutable std::shared_ptr<ComponentOrder> _order;
    // The order without the components known to have no update hook: most have none, and a frame
    // waiting for the player should not visit them all.
    std::shared_ptr<ComponentOrder> _updaters;
    uint64_t _updatersVersion = 0;
    RoutineScheduler _routines;
    template <class State>
    static constexpr char kSystemStateKey = 0;  // its address tells the state types apart
    std::vector<std::pair<const void*, std::shared_ptr<void>>> _systemStates;
};

/// Destroys an object or component at the end of the frame (a template outside any scene: at once).
void Destroy(Object* object);
/// Destroys an object or component now.
void DestroyImmediate(Object* object);

}  // namespace Engine
