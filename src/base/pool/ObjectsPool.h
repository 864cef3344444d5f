#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace BaseModule::Pool {

/// Ready-made, inactive copies of templates, reused instead of created and destroyed. Each pool has an
/// integer id and copies one template; its idle copies wait under a container object named "<id> pool".
///
/// | object state | active | under its container       | in the queue | PoolObject.inPool |
/// |--------------|--------|---------------------------|--------------|-------------------|
/// | idle         | no     | yes                       | yes          | true              |
/// | in use       | yes    | until the caller moves it | no           | false             |
///
/// SpawnObject hands out the copy idle the longest (first in, first out) and makes one more copy when
/// the pool is empty; ReturnToPool queues a copy again at the back. Pools never shrink. The first pool
/// component created is the live one for the whole run (kept across scene loads); a later one destroys
/// its own object at creation.
class ObjectsPool : public Engine::Component {
    ENGINE_COMPONENT(ObjectsPool)
public:
    /// One pool as designers set it: its id, the template to copy and how many copies to make at start.
    struct Pool {
        int32_t id = 0;
        Engine::TemplateRef<Engine::GameObject> prefab;
        int32_t size = 0;

        void VisitFields(Engine::FieldVisitor& visitor) {
            Engine::Field(visitor, "id", id);
            Engine::Field(visitor, "prefab", prefab);
            Engine::Field(visitor, "size", size);
        }
    };

    /// More copies than this at start is taken for a mistyped size, not a wish.
    static constexpr int32_t kMaxInitialSize = 4096;

    void VisitFields(Engine::FieldVisitor& visitor);

    /// The live pool component, or nullptr.
    static ObjectsPool* Instance();

    /// Takes the copy idle the longest (making one if none is idle), places it in world space
    /// (`rotation`: Euler angles in degrees) and activates it. None for an unknown id (with an error
    /// line) or when the copy was destroyed while idle.
    Engine::GameObject* SpawnObject(int32_t objectId, Engine::Vector3 position, Engine::Vector3 rotation);

    /// The same, returning the copy's component of type T. For a copy without one it is none, and the
    /// copy stays idle at the front of its queue, as it was.
    template <class T>
    T* SpawnObject(int32_t objectId, Engine::Vector3 position, Engine::Vector3 rotation) {
        Engine::GameObject* object = TakeIdle(objectId);
        if (!object)
            return nullptr;
        Engine::Ref<T> component = object->GetComponent<T>();
        if (!component) {
            PutBackFirst(objectId, *object);
            return nullptr;
        }
        // Activated before it is placed, so its creation and enable hooks see the old placement.
        if (!Activate(*object))
            return nullptr;
        Place(*object, position, rotation);
        MarkInUse(*object);
        return component.Get();
    }

    /// Gives a copy back: deactivated, under its container, at the back of its queue. An object that is
    /// not a pooled copy, or is idle already, is left alone with a warning.
    void ReturnToPool(Engine::GameObject* go);

    /// How many copies wait in a pool's queue (0 for an unknown id).
    size_t IdleCount(int32_t objectId) const;

    std::vector<Pool> Pools;

protected:
    void OnCreate() override;

private:
    /// Makes one more copy for the pool and queues it; none with an error line for an unknown id.
    Engine::GameObject* GrowPool(int32_t objectId);
    /// Steps shared by both SpawnObject forms: the front of the queue, grown first when empty.
    Engine::GameObject* TakeIdle(int32_t objectId);
    /// Queues an idle copy again where TakeIdle took it from.
    void PutBackFirst(int32_t objectId, Engine::GameObject& object);
    static void Place(Engine::GameObject& object, Engine::Vector3 position, Engine::Vector3 rotation);
    /// Activates; false when the object's own hooks destroyed it.
    static bool Activate(Engine::GameObject& object);
    static void MarkInUse(Engine::GameObject& object);

    std::map<int32_t, std::deque<Engine::Ref<Engine::GameObject>>> _poolsDictionary;
    std::map<int32_t, Engine::Ref<Engine::GameObject>> _objectContainers;
};

}  // namespace BaseModule::Pool
