#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/HookErrors.h"
#include "engine/scene/FindByPath.h"

namespace Engine {

namespace {
// Every live scene, the newest last: the current one is the newest, so destroying scenes in any
// order never leaves the current one pointing at a dead scene. Process-wide on purpose: scenes are
// made and destroyed by their owners (tests make them without a runtime), and each takes itself out.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
// Process-wide on purpose: shared by every scene of every run, so no two scenes ever have the same
// version and a cache kept for one can never be taken for another's.
uint64_t g_lastVersion = 0;

GameObject& RootOf(GameObject& object) {
    GameObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    return *root;
}
}  // namespace

Scene::Scene() : _version(++g_lastVersion) {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // Destroy roots last-first with their hooks, so nothing outlives the scene it refers to.
    while (!_roots.empty())
        DestroyObjectNow(*_roots.back());
    std::erase(LiveScenes(), this);
}

Scene* Scene::Current() {
    return LiveScenes().empty() ? nullptr : LiveScenes().back();
}

GameObject* Scene::CreateObject(std::string name) {
    return AddRoot(std::make_unique<GameObject>(std::move(name)));
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root, size_t index) {
    GameObject* raw = root.get();
    raw->_parent = nullptr;
    _roots.insert(_roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, _roots.size())),
                  std::move(root));
    NoteChange();
    raw->SetSceneRecursive(this);
    raw->RefreshActivation();
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    return FindByPath(_roots, path);
}

void Scene::Destroy(Object& object) {
    if (auto* gameObject = object.AsGameObject()) {
        if (gameObject->_destroyPending)
            return;
        gameObject->_destroyPending = true;
    } else if (auto* component = object.AsComponent()) {
        if (component->_destroyPending)
            return;
        component->_destroyPending = true;
    }
    _destroyQueue.push_back(object.Id());
}

void Scene::DestroyImmediate(Object& object) {
    if (auto* gameObject = object.AsGameObject())
        DestroyObjectNow(*gameObject);
    else if (auto* component = object.AsComponent())
        DestroyComponentNow(*component);
}

void Scene::KeepAcrossLoads(GameObject& object) {
    ObjectId root = RootOf(object).Id();
    if (std::find(_kept.begin(), _kept.end(), root) == _kept.end())
        _kept.push_back(root);
}

bool Scene::IsKeptAcrossLoads(const GameObject& object) const {
    ObjectId root = RootOf(const_cast<GameObject&>(object)).Id();
    return std::find(_kept.begin(), _kept.end(), root) != _kept.end();
}

void Scene::UnloadExceptKept() {
    std::erase_if(_kept, [](ObjectId id) { return !Object::IsAlive(id); });
    std::vector<ObjectId> doomed;
    for (const auto& root : _roots)
        if (std::find(_kept.begin(), _kept.end(), root->Id()) == _kept.end())
            doomed.push_back(root->Id());
    for (ObjectId id : doomed)
        if (auto* object = static_cast<GameObject*>(Object::Find(id)))
            DestroyObjectNow(*object);
}

void Scene::QueueStart(Component& component) {
    if (!component._started)
        _pendingStarts.push_back(component.Id());
}

void Scene::RunPendingStarts() {
    // A start hook may enable more components; they start in this same pass.
    while (!_pendingStarts.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(_pendingStarts);
        for (ObjectId id : batch) {
            auto* component = static_cast<Component*>(Object::Find(id));
            if (!component || component->_started || !component->_enableHookActive)
                continue;
            component->_started = true;
            CallGuarded(id, [component] { component->OnStart(); });
        }
    }
}

void Scene::NoteChange() {
    _version = ++g_lastVersion;
}

std::shared_ptr<const Scene::ComponentOrder> Scene::Order() const {
    if (_order && _orderVersion == _version)
        return _order;
    // The old list's memory is reused unless a walk over it is still going on.
    if (!_order || _order.use_count() > 1)
        _order = std::make_shared<ComponentOrder>();
    ComponentOrder& order = *_order;
    order.clear();
    auto visit = [&order](auto&& self, const GameObject& object) -> void {
        if (!object.ActiveInHierarchy())
            return;
        for (const auto& component : object._components)
            if (component->_enableHookActive)
                order.push_back({component.get(), component->Id(), component->Roles().mask});
        for (const auto& child : object._children)
            self(self, *child);
    };
    for (const auto& root : _roots)
        visit(visit, *root);
    _orderVersion = _version;
    return _order;
}

Component* Scene::Still(const OrderedComponent& entry, uint64_t version) const {
    // Until a hook changes the tree every pointer is good; after that each is looked up.
    return _version == version ? entry.component : static_cast<Component*>(Object::Find(entry.id));
}

void Scene::RunUpdates() {
    std::shared_ptr<const ComponentOrder> order = Order();
    if (!_updaters || _updatersVersion != _version) {
        if (!_updaters || _updaters.use_count() > 1)
            _updaters = std::make_shared<ComponentOrder>();
        _updaters->clear();
        for (const OrderedComponent& entry : *order)
            if (!entry.component->_withoutUpdateHook)
                _updaters->push_back(entry);
        _updatersVersion = _version;
    }
    std::shared_ptr<const ComponentOrder> updaters = _updaters;
    uint64_t version = _version;
    bool foundWithout = false;
    for (const OrderedComponent& entry : *updaters) {
        Component* component = Still(entry, version);
        if (!component || !component->_enableHookActive || !component->_started)
            continue;
        CallGuarded(entry.id, [component] { component->OnUpdate(); });
        // The hook may have changed the tree, this component's own object included.
        component = Still(entry, version);
        foundWithout = foundWithout || (component && component->_withoutUpdateHook);
    }
    if (foundWithout)
        _updatersVersion = 0;
}

void Scene::BroadcastFocus(bool hasFocus) {
    std::shared_ptr<const ComponentOrder> order = Order();
    uint64_t version = _version;
    for (const OrderedComponent& entry : *order) {
        Component* component = Still(entry, version);
        if (component && component->_enableHookActive)
            CallGuarded(entry.id, [component, hasFocus] { component->OnFocusChanged(hasFocus); });
    }
}

void Scene::FlushDestroys() {
    // Destruction hooks may ask for more destruction; those go in the same flush.
    while (!_destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(_destroyQueue);
        for (ObjectId id : batch) {
            Object* object = Object::Find(id);
            if (!object)
                continue;
            if (auto* gameObject = object->AsGameObject())
                DestroyObjectNow(*gameObject);
            else if (auto* component = object->AsComponent())
                DestroyComponentNow(*component);
        }
    }
}

void Scene::MarkDestroyPending(GameObject& object) {
    object._destroyPending = true;
    object._destroying = true;
    for (const auto& child : object._children)
        MarkDestroyPending(*child);
}

void Scene::RunDestroyHooks(GameObject& root) {
    // Every object of the tree leaves the hierarchy and is disabled before any destruction hook runs,
    // so no hook sees a torn-down parent and no find returns a dying object.
    std::vector<ObjectId> objects;
    auto collect = [&objects](auto&& self, const GameObject& object) -> void {
        objects.push_back(object.Id());
        for (const auto& child : object._children)
            self(self, *child);
    };
    collect(collect, root);
    auto forEachComponent = [&objects](auto&& hook) {
        for (ObjectId objectId : objects) {
            auto* object = static_cast<GameObject*>(Object::Find(objectId));
            if (!object)
                continue;
            std::vector<ObjectId> components;
            for (const auto& component : object->_components)
                components.push_back(component->Id());
            for (ObjectId id : components)
                if (auto* component = static_cast<Component*>(Object::Find(id)))
                    hook(*component);
        }
    };
    for (ObjectId objectId : objects)
        if (auto* object = static_cast<GameObject*>(Object::Find(objectId)))
            object->_activeInHierarchy = false;
    if (root._scene)
        root._scene->NoteChange();
    forEachComponent([](Component& component) {
        if (!component._enableHookActive)
            return;
        component._enableHookActive = false;
        if (Scene* scene = component.Owner().GetScene())
            scene->NoteChange();
        CallGuarded(component.Id(), [&component] { component.OnDisable(); });
    });
    forEachComponent([](Component& component) {
        component.StopListening();
        if (!component._created)
            return;
        component._created = false;
        CallGuarded(component.Id(), [&component] { component.OnDestroy(); });
    });
}

void Scene::DestroyObjectNow(GameObject& object) {
    ObjectId id = object.Id();
    MarkDestroyPending(object);
    RunDestroyHooks(object);
    auto* alive = static_cast<GameObject*>(Object::Find(id));
    if (!alive)
        return;
    if (alive->_parent || alive->_scene) {
        std::unique_ptr<GameObject> owned = alive->Detach();
        owned.reset();
    }
}

void Scene::DestroyComponentNow(Component& component) {
    ObjectId id = component.Id();
    component._destroyPending = true;
    if (component._enableHookActive) {
        component._enableHookActive = false;
        NoteChange();
        CallGuarded(id, [&component] { component.OnDisable(); });
    }
    if (Object::IsAlive(id)) {
        component.StopListening();
        if (component._created) {
            component._created = false;
            CallGuarded(id, [&component] { component.OnDestroy(); });
        }
    }
    if (Object::IsAlive(id))
        component._owner->DetachComponent(component).reset();
}

void Destroy(Object* object) {
    if (!object)
        return;
    Scene* scene = nullptr;
    if (auto* gameObject = object->AsGameObject())
        scene = gameObject->GetScene();
    else if (auto* component = object->AsComponent())
        scene = component->Owner().GetScene();
    if (scene)
        scene->Destroy(*object);
    else
        DestroyImmediate(object);
}

void DestroyImmediate(Object* object) {
    if (!object)
        return;
    if (auto* gameObject = object->AsGameObject()) {
        if (Scene* scene = gameObject->GetScene())
            return scene->DestroyObjectNow(*gameObject);
        if (GameObject* parent = gameObject->Parent()) {
            // A part of a template: no hooks ever ran, so it simply goes.
            auto& siblings = parent->_children;
            std::erase_if(siblings, [gameObject](const auto& child) { return child.get() == gameObject; });
        }
    } else if (auto* component = object->AsComponent()) {
        if (Scene* scene = component->Owner().GetScene())
            return scene->DestroyComponentNow(*component);
        component->Owner().DetachComponent(*component).reset();
    }
}

}  // namespace Engine
