/*
 * Keeps queues of idle copies per pool id and hands them out again. Creation claims the single
 * live instance, then builds a queue, a container and the starting copies for each configured
 * pool. Spawning takes the front copy, growing an empty queue first, then places, activates and
 * marks it; returning reverses this and queues it at the back. The queues hold references, and
 * since hooks or other code may destroy a copy at several points, the code checks for that after
 * each step that can run them.
 */
#include "base/pool/ObjectsPool.h"

#include <stdexcept>
#include <string>

#include "base/pool/PoolObject.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Pool {

namespace {
bool IsGone(const Engine::Ref<Engine::GameObject>& object) {
    return !object || object->IsDestroyPending();
}
}  // namespace

void ObjectsPool::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "Pools", Pools);
}

ObjectsPool* ObjectsPool::Instance() {
    return Engine::EngineContext::Current().Unique().Get<ObjectsPool>();
}

void ObjectsPool::OnCreate() {
    // A component that fails the claim stops here, before it touches the scene or makes any
    // copies.
    if (!Engine::EngineContext::Current().Unique().Claim(*this))
        return;
    Engine::Scene* scene = Owner().GetScene();
    scene->KeepAcrossLoads(Owner());
    _poolsDictionary.clear();
    _objectContainers.clear();
    for (const Pool& pool : Pools) {
        // try_emplace makes the empty queue that GrowPool looks up below, and reports a repeated
        // id by inserting nothing.
        if (!_poolsDictionary.try_emplace(pool.id).second)
            throw std::runtime_error(
                Engine::Format("Pool with type {0} is set twice in objects pool", pool.id));
        // Only the upper bound is checked; a size of zero or less runs the loop below no times,
        // and the pool starts empty.
        if (pool.size > kMaxInitialSize)
            throw std::runtime_error(
                Engine::Format("Pool with type {0} asks for {1} copies at start; at most {2}", pool.id,
                               pool.size, kMaxInitialSize));
        // Made at the world origin and then moved under the pool, as a new object would be.
        Engine::GameObject* container = scene->CreateObject(Engine::Format("{0} pool", pool.id));
        container->SetParent(&Owner(), true);
        _objectContainers[pool.id] = container;
        for (int32_t i = 0; i < pool.size; ++i)
            GrowPool(pool.id);
    }
}

Engine::GameObject* ObjectsPool::GrowPool(int32_t objectId) {
    auto queue = _poolsDictionary.find(objectId);
    const Pool* entry = nullptr;
    for (const Pool& pool : Pools)
        if (pool.id == objectId) {
            entry = &pool;
            break;
        }
    if (queue == _poolsDictionary.end() || !entry) {
        Engine::Log::Error(Engine::Format("Problem with grow pool. Pool with type {0} not inited", objectId));
        return nullptr;
    }
    // Checked only when a copy is made, so a pool of size 0 without a template throws at its first
    // spawn, not at creation.
    const Engine::GameObject* prefab = entry->prefab.Get();
    if (!prefab)
        throw std::runtime_error(Engine::Format("Pool with type {0} has no prefab", objectId));

    Engine::Ref<Engine::GameObject> copy = Engine::Instantiate(*prefab, &Owner());
    // The copy's own creation hooks may have destroyed it; nothing is queued then.
    if (IsGone(copy))
        return nullptr;
    copy->SetActive(false);
    auto* marker = copy->AddComponent<PoolObject>();
    // Set before the copy is queued, so anything found in a queue already carries its pool id and
    // idle mark.
    marker->inPool = true;
    marker->poolId = objectId;
    if (Engine::GameObject* container = _objectContainers[objectId].Get())
        copy->SetParent(container, true);
    queue->second.push_back(copy);
    return copy.Get();
}

Engine::GameObject* ObjectsPool::TakeIdle(int32_t objectId) {
    auto queue = _poolsDictionary.find(objectId);
    if (queue == _poolsDictionary.end()) {
        Engine::Log::Error(
            Engine::Format("Problem with spawn object. Pool with type {0} not inited", objectId));
        return nullptr;
    }
    if (queue->second.empty())
        GrowPool(objectId);
    // Checked again because growing queues nothing when the new copy was destroyed by its own
    // creation hooks.
    if (queue->second.empty())
        return nullptr;
    Engine::Ref<Engine::GameObject> object = queue->second.front();
    // Removed before the check, so a destroyed copy leaves the queue for good. With one destroyed
    // and one live copy queued, the first call gives nullptr and the second gives the live one.
    queue->second.pop_front();
    return IsGone(object) ? nullptr : object.Get();
}

void ObjectsPool::PutBackFirst(int32_t objectId, Engine::GameObject& object) {
    // The id is known to exist here, since TakeIdle has just found its queue; the brackets
    // therefore add no new pool.
    _poolsDictionary[objectId].push_front(&object);
}

Engine::GameObject* ObjectsPool::SpawnObject(int32_t objectId, Engine::Vector3 position,
                                             Engine::Vector3 rotation) {
    Engine::GameObject* object = TakeIdle(objectId);
    if (!object)
        return nullptr;
    // Placed before activation, so the enable hooks see the new position, unlike in the template
    // form.
    Place(*object, position, rotation);
    if (!Activate(*object))
        return nullptr;
    // The idle mark is cleared only after activation, so a ReturnToPool call from the copy's own
    // enable hook is refused with a warning.
    MarkInUse(*object);
    return object;
}

void ObjectsPool::ReturnToPool(Engine::GameObject* go) {
    if (!go)
        return;
    auto* marker = go->GetComponent<PoolObject>();
    // Refusing a copy that is already idle keeps it from being queued twice, which would hand one
    // object to two callers.
    if (!marker || marker->inPool) {
        Engine::Log::Warning("Can`t return non PoolObject to pool");
        return;
    }
    auto queue = _poolsDictionary.find(marker->poolId);
    if (queue != _poolsDictionary.end())
        queue->second.push_back(go);
    auto container = _objectContainers.find(marker->poolId);
    // If the container has been destroyed, the copy keeps its present parent but is still queued
    // and deactivated.
    if (container != _objectContainers.end() && container->second)
        go->SetParent(container->second.Get(), true);
    go->SetActive(false);
    marker->inPool = true;
}

size_t ObjectsPool::IdleCount(int32_t objectId) const {
    auto queue = _poolsDictionary.find(objectId);
    return queue == _poolsDictionary.end() ? 0 : queue->second.size();
}

void ObjectsPool::Place(Engine::GameObject& object, Engine::Vector3 position, Engine::Vector3 rotation) {
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(Engine::Quaternion::Euler(rotation));
}

bool ObjectsPool::Activate(Engine::GameObject& object) {
    // The handle is taken first because the hooks run by SetActive may destroy the object, and
    // only the handle can tell afterwards.
    Engine::Ref<Engine::GameObject> handle = &object;
    object.SetActive(true);
    return !IsGone(handle);
}

void ObjectsPool::MarkInUse(Engine::GameObject& object) {
    if (auto* marker = object.GetComponent<PoolObject>())
        marker->inPool = false;
}

}  // namespace BaseModule::Pool
