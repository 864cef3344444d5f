#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/math/Vector2.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineLoop.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine::PhysicsTesting {

/// A scene run by the real frame loop, so the physics phase steps it as the game's frames would.
class PhysicsTestWorld {
public:
    PhysicsTestWorld() : _loop(*_scene, _input) {}

    void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i)
            _loop.RunFrame(delta);
    }
    PhysicsSettings& Settings() { return _loop.Physics(); }
    Scene& GetScene() { return *_scene; }

    /// A body at (x, y), shaped by a square collider of the given side unless `side` is 0.
    Rigidbody2D& Body(float x, float y, float side = 1, std::string name = "Body") {
        GameObject* object = _scene->CreateObject(std::move(name));
        object->GetTransform().SetPosition({x, y, 0});
        if (side > 0)
            Square(*object, side);
        return *object->AddComponent<Rigidbody2D>();
    }
    static PolygonCollider2D& Square(GameObject& object, float side) {
        auto* collider = object.AddComponent<PolygonCollider2D>();
        float h = side / 2;
        collider->SetPoints({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
        return *collider;
    }

private:
    std::unique_ptr<Scene> _scene = std::make_unique<Scene>();
    InputQueue _input;
    EngineLoop _loop;
};

}  // namespace Engine::PhysicsTesting
