#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/physics/ForceMode2D.h"
#include "engine/physics/RigidbodyType2D.h"
#include "engine/scene/Component.h"

class b2Body;

namespace Engine {

class FieldVisitor;
class PolygonCollider2D;

/// A 2D physics body that moves its object. The body exists while the component is active and
/// enabled: made when it is enabled (with the colliders of its object as its shape), gone when it is
/// disabled or destroyed, so no body outlives its component. A body made again starts with the
/// velocity the last one had.
///
/// The designer-set fields are read when the body is made. `mass` is the body's whole mass, however
/// large its colliders (kept within 0.0001 to 1000000); a body without a collider still has it.
/// Without a body (inactive, disabled), velocity reads and writes a stored value that the next body
/// starts with, and forces are dropped: there is nothing to push.
class Rigidbody2D : public Component {
    ENGINE_COMPONENT(Rigidbody2D)
public:
    static constexpr float kMinimumMass = 0.0001f;
    static constexpr float kMaximumMass = 1000000;

    ~Rigidbody2D() override;
    void VisitFields(FieldVisitor& visitor);

    Vector2 Position() const;
    /// The turn about z, in degrees.
    float Rotation() const;
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second about z.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Pushes at the centre of mass. Throws std::invalid_argument for a force that is not finite (it
    /// would turn the body's placement into NaN for good).
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    bool HasBody() const { return _body != nullptr; }

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PolygonCollider2D;

    b2Body* Body() const { return _body; }
    /// Gives the body `mass`, spread as its colliders' shapes say; called whenever they change.
    void ApplyMass();
    void ReattachColliders();

    b2Body* _body = nullptr;
    Vector2 _velocity;
    float _angularVelocity = 0;
};

}  // namespace Engine
