/*
 * Keeps ownership in the object tree, the scene pointers and the activation state in step. An edit
 * first settles who owns an object and which parent and scene it has, and then RefreshActivation
 * compares the state it should have with _activeInHierarchy and runs hooks only where the two
 * differ. Hooks may destroy or rearrange the tree in the middle of a walk, so objects are held by
 * id and looked up again. Without a scene nothing becomes active, so no hooks run there.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/HookErrors.h"
#include "engine/scene/FindByPath.h"
#include "engine/scene/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object's identity is still valid for them.
    _children.clear();
    // Left to the implicit order, components would go before children, because _components is
    // declared last.
    _components.clear();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // Under an inactive ancestor this finds no difference and runs nothing; the stored flag counts
    // once the ancestor activates.
    RefreshActivation();
}

size_t GameObject::SiblingIndex() const {
    if (_parent) {
        for (size_t i = 0; i < _parent->_children.size(); ++i)
            if (_parent->_children[i].get() == this)
                return i;
    } else if (_scene) {
        for (size_t i = 0; i < _scene->_roots.size(); ++i)
            if (_scene->_roots[i].get() == this)
                return i;
    }
    // Also the answer for a template's root, which is in no sibling list.
    return 0;
}

GameObject* GameObject::CreateChild(std::string name) {
    return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->_parent = this;
    _children.push_back(std::move(child));
    // Parent and scene must both be set before RefreshActivation, which derives the new state from
    // them.
    raw->SetSceneRecursive(_scene);
    NoteChange();
    raw->RefreshActivation();
    return raw;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* object = _parent; object; object = object->_parent)
        if (object == &ancestor)
            return true;
    return false;
}

// Every check comes before the first change, so a throw leaves the tree as it was. Both sides
// share one scene, so the subtree's scene pointers need no update.
void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == _parent)
        return;
    if (parent == this || (parent && parent->IsDescendantOf(*this)))
        throw std::logic_error("Cannot make '" + _name + "' a child of itself or of its own descendant");
    if (!_parent && !_scene)
        throw std::logic_error("'" + _name + "' is the root of a template and cannot be moved");
    if (!parent && !_scene)
        throw std::logic_error("'" + _name + "' is not in a scene, so it cannot become a root object");
    if (parent && parent->_scene != _scene)
        throw std::logic_error("Cannot move '" + _name + "' between a scene and a template");
    // Read before Detach, while the old parent still determines the world values.
    Vector3 position = _transform.Position();
    Quaternion rotation = _transform.Rotation();
    Vector3 scale = _transform.LossyScale();
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    NoteChange();
    if (keepWorldPlacement) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // World scale 6 under a parent of scale 2 becomes local scale 3; a parent scale of 0 gives
        // 0 instead of dividing by zero.
        Vector3 parentScale = parent ? parent->_transform.LossyScale() : Vector3::One();
        auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
        _transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // A move between two active parents runs no hooks, since _activeInHierarchy kept its value
    // through Detach.
    RefreshActivation();
}

GameObject* GameObject::Find(std::string_view path) const {
    // This also ends a recursive lookup: "Arm/." finds the child Arm, then asks it for ".".
    if (path == ".")
        return const_cast<GameObject*>(this);
    return FindByPath(_children, path);
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_owner = this;
    _components.push_back(std::move(component));
    NoteChange();
    if (_activeInHierarchy) {
        // Identities taken first: the creation hook may destroy the component or this object.
        ObjectId self = Id();
        ObjectId added = raw->Id();
        if (!raw->_created) {
            // Set before the call, so an activation change made inside OnCreate cannot run it a
            // second time.
            raw->_created = true;
            CallGuarded(added, [raw] { raw->OnCreate(); });
        }
        // The order matters: _activeInHierarchy may be read only once this object is known to be
        // alive.
        if (Object::IsAlive(self) && _activeInHierarchy && Object::IsAlive(added))
            RunEnableHooks(*raw);
    }
    return raw;
}

// A disabled component still gets OnCreate but stops here. OnEnable comes last because it may
// destroy the component, which is not touched afterwards.
void GameObject::RunEnableHooks(Component& component) {
    if (!component._enabled || component._enableHookActive)
        return;
    component._enableHookActive = true;
    NoteChange();
    if (_scene)
        _scene->QueueStart(component);
    CallGuarded(component.Id(), [&component] { component.OnEnable(); });
}

void GameObject::RefreshActivation() {
    bool shouldBeActive = _scene && _activeSelf && (!_parent || _parent->_activeInHierarchy) && !_destroying;
    if (shouldBeActive == _activeInHierarchy)
        return;
    // Stored before any hook runs, so hooks see the new state and a nested call with the same
    // result returns at once.
    _activeInHierarchy = shouldBeActive;
    NoteChange();
    ObjectId self = Id();

    // Hooks may add, remove or destroy components and children: walk identities, not positions.
    std::vector<ObjectId> components;
    components.reserve(_components.size());
    for (const auto& component : _components)
        components.push_back(component->Id());
    for (ObjectId id : components) {
        auto* component = static_cast<Component*>(Object::Find(id));
        // Skips a component that an earlier hook destroyed or that now belongs to another object.
        if (!component || &component->Owner() != this)
            continue;
        if (shouldBeActive) {
            if (!component->_created) {
                component->_created = true;
                CallGuarded(id, [component] { component->OnCreate(); });
                if (!Object::IsAlive(self))
                    return;
            }
            // A creation hook may have deactivated the object; then the rest waits for the next activation.
            if (!_activeInHierarchy)
                return;
            if (Object::IsAlive(id))
                RunEnableHooks(*component);
        } else if (component->_enableHookActive) {
            // Only components whose OnEnable was run get OnDisable, so the two stay paired.
            component->_enableHookActive = false;
            NoteChange();
            CallGuarded(id, [component] { component->OnDisable(); });
        }
        // If a hook flipped the state, the nested call has already dealt with the rest, so this
        // outdated walk stops.
        if (!Object::IsAlive(self) || _activeInHierarchy != shouldBeActive)
            return;
    }

    // Collected after the component hooks, so children those hooks added are included.
    std::vector<ObjectId> children;
    children.reserve(_children.size());
    for (const auto& child : _children)
        children.push_back(child->Id());
    for (ObjectId id : children) {
        auto* child = static_cast<GameObject*>(Object::Find(id));
        if (child && child->_parent == this)
            child->RefreshActivation();
        if (!Object::IsAlive(self) || _activeInHierarchy != shouldBeActive)
            return;
    }
}

void GameObject::NoteChange() {
    if (_scene)
        _scene->NoteChange();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (const auto& child : _children)
        child->SetSceneRecursive(scene);
}

// Needs a parent or a scene, and this object in that list. _scene stays set, so NoteChange still
// reaches it.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    NoteChange();
    return self;
}

// The component must be in this object's list. No hooks run here; ownership passes to the caller.
std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    NoteChange();
    return owned;
}

}  // namespace Engine
