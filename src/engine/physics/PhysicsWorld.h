#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/PhysicsSettings.h"

class b2Body;
class b2World;
struct b2BodyDef;

namespace Engine {

class GameObject;
class Scene;

/// The 2D physics world of one scene, on Box2D. It exists while the scene has a body: the first body
/// made in a scene makes it and the last one destroyed takes it away, so a scene's world never
/// outlives the scene whose components own its bodies.
///
/// Each body follows one scene object. Once a frame, before stepping, a body whose object was moved or
/// turned by code since the last frame is put where the object now is; after stepping, each body that
/// moved writes its position (x, y; the object keeps its depth) and its turn about z back to the object.
class PhysicsWorld {
public:
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world of `scene`, or nullptr while the scene has no body.
    static PhysicsWorld* Of(const Scene& scene);
    /// Bodies in the world of `scene` (0 when it has none).
    static size_t BodyCount(const Scene& scene);

    /// Makes a body in the world of `object`'s scene, placed where the object is. The object must be in
    /// a scene.
    static b2Body* CreateBody(GameObject& object, b2BodyDef& definition);
    /// Destroys a body made by CreateBody, with its fixtures; the world goes with its last body.
    static void DestroyBody(b2Body* body);

    /// One frame's simulation: bodies take up their objects' new placements, `steps` steps of the
    /// settings' length run, and moved bodies place their objects.
    void Simulate(const PhysicsSettings& settings, int steps);

private:
    struct Entry {
        b2Body* body;
        Ref<GameObject> object;
        // The object's placement as last read or written, to notice code moving it.
        Vector3 objectPosition;
        Quaternion objectRotation;
        // The body's placement as last written to the object, to skip bodies that did not move.
        Vector2 bodyPosition;
        float bodyAngle;
    };

    explicit PhysicsWorld(const Scene& scene);
    void TakeUpObjectPlacements();
    void PlaceObjects();

    const Scene* _scene;
    std::unique_ptr<b2World> _world;
    std::vector<Entry> _entries;
};

}  // namespace Engine
