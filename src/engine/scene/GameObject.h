#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;
void DestroyImmediate(Object* object);

/// A node of the scene tree. It owns its children and its components; everything else refers to it
/// through weak handles. An object outside any scene (a loaded template) never runs hooks.
class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself, every ancestor active, and in a scene.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return _children.at(index).get(); }
    size_t SiblingIndex() const;
    /// Creates a new, active child with the given name.
    GameObject* CreateChild(std::string name);
    /// Takes ownership of a detached object and makes it the last child.
    GameObject* AdoptChild(std::unique_ptr<GameObject> child);
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its world placement
    /// or its local one.
    void SetParent(GameObject* parent, bool keepWorldPlacement = true);
    bool IsDescendantOf(const GameObject& ancestor) const;

    /// The descendant at a path of child names joined by '/' ("." is this object); nullptr if none.
    GameObject* Find(std::string_view path) const;
    /// The names from the scene root (or the template root) down to this object, joined by '/'.
    std::string Path() const;
    std::string Describe() const override { return "object " + Path(); }
    GameObject* AsGameObject() override { return this; }

    Scene* GetScene() const { return _scene; }
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    /// Adds a component made elsewhere (by the component registry or by copying).
    Component* AttachComponent(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const { return _components.at(index).get(); }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (T* match = Match<T>(*component))
                return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components)
            if (T* match = Match<T>(*component))
                found.push_back(match);
        return found;
    }
    /// On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->_parent)
            if (T* match = object->GetComponent<T>())
                return match;
        return nullptr;
    }
    /// On this object or its descendants, depth first; inactive descendants only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && _scene && !ActiveInTree())
            return nullptr;
        return FirstInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

private:
    friend class Scene;
    friend class Component;
    friend void DestroyImmediate(Object* object);

    // Below an object that is active in the hierarchy, a descendant is active exactly when it and the
    // objects between are active by themselves. Asking that, rather than the descendants' own flags,
    // also holds while an ancestor's creation hooks run, before its activation has reached them.
    bool ActiveInTree() const {
        for (const GameObject* object = this; object; object = object->_parent) {
            if (object->_activeInHierarchy)
                return true;
            if (!object->_activeSelf)
                return false;
        }
        return false;
    }
    bool SkippedBelow(bool includeInactive) const { return !includeInactive && _scene && !_activeSelf; }

    /// The component as a T, or nullptr. Engine roles and named component classes are told by the
    /// type's own tables; only the game's own interfaces ask the run-time type system.
    template <class T>
    static T* Match(Component& component) {
        using Plain = std::remove_const_t<T>;
        if constexpr (std::is_same_v<Plain, Component>)
            return &component;
        else if constexpr (kIsEngineRole<T>)
            return component.As<T>();
        else if constexpr (NamedComponentClass<Plain>)
            return component.Is<Plain>() ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }

    template <class T>
    T* FirstInChildren(bool includeInactive) const {
        if (T* match = GetComponent<T>())
            return match;
        for (const auto& child : _children)
            if (!child->SkippedBelow(includeInactive))
                if (T* match = child->FirstInChildren<T>(includeInactive))
                    return match;
        return nullptr;
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && _scene && !ActiveInTree())
            return;
        CollectBelow<T>(found, includeInactive);
    }

    template <class T>
    void CollectBelow(std::vector<T*>& found, bool includeInactive) const {
        for (const auto& component : _components)
            if (T* match = Match<T>(*component))
                found.push_back(match);
        for (const auto& child : _children)
            if (!child->SkippedBelow(includeInactive))
                child->CollectBelow<T>(found, includeInactive);
    }

    void RefreshActivation();
    void RunEnableHooks(Component& component);
    void SetSceneRecursive(Scene* scene);
    /// Tells the scene its shape changed (see Scene::Version).
    void NoteChange();
    std::unique_ptr<GameObject> Detach();
    std::unique_ptr<Component> DetachComponent(Component& component);

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyPending = false;  // queued for the end of the frame, or being destroyed
    bool _destroying = false;      // its destruction hooks have begun: nothing may activate it again
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    Transform _transform{*this};
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Engine
