/*
 * Keeps the Box2D worlds in a list held by the current EngineContext and carries placements
 * between scene objects and their bodies. CreateBody adds an entry that remembers both placements;
 * Simulate compares against it to find objects moved by code, steps, then compares again to find
 * bodies moved by the simulation. Whatever writes to one side must therefore update the entry as
 * well, or the change would be taken for a new move.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "engine/loop/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
/// The run's worlds, one for each scene with bodies.
struct PhysicsWorlds {
    // Held by pointer, so a world keeps its address when the list grows or another world is
    // removed.
    std::vector<std::unique_ptr<PhysicsWorld>> worlds;
};

std::vector<std::unique_ptr<PhysicsWorld>>& Worlds() {
    return EngineContext::Current().Systems().Get<PhysicsWorlds>().worlds;
}

// Transforms are read and written in degrees while Box2D uses radians: 90 degrees / 57.3 is about
// 1.57.
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

float AngleAboutZ(const Transform& transform) {
    return transform.Rotation().EulerAngles().z / kDegreesPerRadian;
}
}  // namespace

PhysicsWorld::PhysicsWorld(const Scene& scene)
    : _scene(&scene), _world(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (const auto& world : Worlds())
        if (world->_scene == &scene)
            return world.get();
    return nullptr;
}

size_t PhysicsWorld::BodyCount(const Scene& scene) {
    const PhysicsWorld* world = Of(scene);
    return world ? static_cast<size_t>(world->_world->GetBodyCount()) : 0;
}

b2Body* PhysicsWorld::CreateBody(GameObject& object, b2BodyDef& definition) {
    Scene* scene = object.GetScene();
    if (!scene)
        throw std::logic_error("A body needs its object in a scene: " + object.Path());
    PhysicsWorld* world = Of(*scene);
    if (!world) {
        // The constructor is private, which std::make_unique could not reach.
        Worlds().push_back(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(*scene)));
        world = Worlds().back().get();
    }
    const Transform& transform = object.GetTransform();
    Vector3 position = transform.Position();
    // Position and angle in the caller's definition are overwritten; its other fields pass through
    // to Box2D.
    definition.position.Set(position.x, position.y);
    definition.angle = AngleAboutZ(transform);
    b2Body* body = world->_world->CreateBody(&definition);
    world->_entries.push_back(
        Entry{body, &object, position, transform.Rotation(), {position.x, position.y}, definition.angle});
    return body;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    std::vector<std::unique_ptr<PhysicsWorld>>& worlds = Worlds();
    auto owner = std::find_if(worlds.begin(), worlds.end(),
                              [body](const auto& world) { return world->_world.get() == body->GetWorld(); });
    if (owner == worlds.end())
        throw std::logic_error("The body belongs to no scene's world");
    PhysicsWorld& world = **owner;
    // The entry must go with its body, or the next Simulate would use a dangling pointer.
    std::erase_if(world._entries, [body](const Entry& entry) { return entry.body == body; });
    world._world->DestroyBody(body);
    // This destroys the PhysicsWorld itself, so pointers obtained from Of and the local reference
    // are invalid afterwards.
    if (world._world->GetBodyCount() == 0)
        worlds.erase(owner);
}

void PhysicsWorld::Simulate(const PhysicsSettings& settings, int steps) {
    TakeUpObjectPlacements();
    // Set again for each simulated frame, so the gravity given in the constructor is only a
    // starting value.
    _world->SetGravity(b2Vec2(settings.gravity.x, settings.gravity.y));
    for (int i = 0; i < steps; ++i)
        _world->Step(settings.fixedTimeStep, settings.velocityIterations, settings.positionIterations);
    PlaceObjects();
}

void PhysicsWorld::TakeUpObjectPlacements() {
    for (Entry& entry : _entries) {
        GameObject* object = entry.object.Get();
        if (!object)
            continue;
        const Transform& transform = object->GetTransform();
        Vector3 position = transform.Position();
        Quaternion rotation = transform.Rotation();
        if (position == entry.objectPosition && rotation == entry.objectRotation)
            continue;
        // An object that only moved keeps its body's angle: going through the quaternion would not
        // recover whole turns the body has made.
        float angle = rotation == entry.objectRotation ? entry.body->GetAngle() : AngleAboutZ(transform);
        entry.body->SetTransform(b2Vec2(position.x, position.y), angle);
        // Box2D does not step a sleeping body, so one moved into mid-air would otherwise hang
        // there.
        entry.body->SetAwake(true);
        entry.objectPosition = position;
        entry.objectRotation = rotation;
        // Recorded so that PlaceObjects does not mistake this placement for a simulated move and
        // write it back to the object.
        entry.bodyPosition = {position.x, position.y};
        entry.bodyAngle = angle;
    }
}

void PhysicsWorld::PlaceObjects() {
    for (Entry& entry : _entries) {
        GameObject* object = entry.object.Get();
        if (!object || entry.body->GetType() == b2_staticBody)
            continue;
        b2Vec2 position = entry.body->GetPosition();
        float angle = entry.body->GetAngle();
        Vector2 moved{position.x, position.y};
        // An exact comparison suits here: a body at rest keeps the very same numbers, and any real
        // change, however small, must reach the object.
        if (moved == entry.bodyPosition && angle == entry.bodyAngle)
            continue;
        Transform& transform = object->GetTransform();
        transform.SetPosition({position.x, position.y, transform.Position().z});
        // An unturned body leaves the object's own rotation alone (it may be turned about x or y).
        if (angle != entry.bodyAngle)
            transform.SetRotation(Quaternion::AngleAxis(angle * kDegreesPerRadian, {0, 0, 1}));
        // Read back rather than copied from the body, because the transform may return slightly
        // different numbers than it was given, and the next frame compares with what it returns.
        entry.objectPosition = transform.Position();
        entry.objectRotation = transform.Rotation();
        entry.bodyPosition = moved;
        entry.bodyAngle = angle;
    }
}

}  // namespace Engine
