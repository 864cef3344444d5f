/*
 * Runs a Box2D body for as long as the component is enabled. OnEnable turns the designer fields
 * into a body definition, attaches the object's colliders and then sets the mass; OnDisable undoes
 * this and keeps the last motion in `_velocity` and `_angularVelocity` for the next body. The
 * accessors choose on `_body`: with one they ask Box2D, without one they use the stored motion or
 * the object's transform. Angles are degrees outside and radians inside Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
// About 57.3. Multiply to leave Box2D, divide to enter it: 90 degrees per second becomes about
// 1.57 radians per second.
constexpr float kDegreesPerRadian = 180 / std::numbers::pi_v<float>;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached by a number outside the enumerators, such as 3, which an int32_t enum can hold.
    throw std::invalid_argument("bodyType " + std::to_string(static_cast<int32_t>(type)) +
                                " is not Dynamic (0), Kinematic (1) or Static (2)");
}

/// Drag and gravity scale from files: a NaN or a negative drag would make the body unstable.
float Finite(float value, const char* name) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string(name) + " must be a finite number");
    // Negative numbers pass: a negative gravity scale is usable, and OnEnable raises negative
    // drags to 0 itself.
    return value;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // The hooks destroy the body; this covers a component torn down without them.
    if (_body)
        PhysicsWorld::DestroyBody(_body);
}

void Rigidbody2D::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "bodyType", bodyType);
    Field(visitor, "mass", mass);
    Field(visitor, "gravityScale", gravityScale);
    Field(visitor, "linearDrag", linearDrag);
    Field(visitor, "angularDrag", angularDrag);
    Field(visitor, "freezeRotation", freezeRotation);
}

void Rigidbody2D::OnEnable() {
    if (_body)
        return;
    b2BodyDef definition;
    // The conversions that can throw come before CreateBody, so a bad field leaves `_body` null.
    definition.type = ToBox2D(bodyType);
    definition.gravityScale = Finite(gravityScale, "gravityScale");
    // Finite must run first: std::max(0.0f, NaN) yields 0 and would hide the bad value.
    definition.linearDamping = std::max(0.0f, Finite(linearDrag, "linearDrag"));
    definition.angularDamping = std::max(0.0f, Finite(angularDrag, "angularDrag"));
    definition.fixedRotation = freezeRotation;
    definition.linearVelocity.Set(_velocity.x, _velocity.y);
    definition.angularVelocity = _angularVelocity / kDegreesPerRadian;
    _body = PhysicsWorld::CreateBody(Owner(), definition);
    // The shapes must be on the body before ApplyMass, which takes the centre of mass and the
    // inertia from them.
    ReattachColliders();
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!_body)
        return;
    // Read while the body still exists; once `_body` is null these getters return the older stored
    // values.
    _velocity = Velocity();
    _angularVelocity = AngularVelocity();
    // The colliders leave the body before it goes; those still enabled then stand as static shapes.
    std::vector<PolygonCollider2D*> colliders = Owner().GetComponents<PolygonCollider2D>();
    for (PolygonCollider2D* collider : colliders)
        collider->Detach();
    b2Body* body = _body;
    // Cleared before the colliders attach again, so that they find no body here and fall back to
    // their own static one.
    _body = nullptr;
    PhysicsWorld::DestroyBody(body);
    for (PolygonCollider2D* collider : colliders)
        if (collider->IsActiveAndEnabled())
            collider->Attach();
}

void Rigidbody2D::ReattachColliders() {
    for (PolygonCollider2D* collider : Owner().GetComponents<PolygonCollider2D>())
        if (collider->IsActiveAndEnabled())
            collider->Attach();
}

void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody)
        return;
    // A NaN would pass through std::clamp, so any mass that is not finite counts as 1; -5 becomes
    // 0.0001.
    float wanted = std::clamp(std::isfinite(mass) ? mass : 1.0f, kMinimumMass, kMaximumMass);
    // Recomputes mass and inertia from the fixtures, discarding what an earlier call set, so
    // repeated calls do not build on each other. If the shapes give mass 2 and inertia 0.5 and 3
    // is wanted, the inertia is scaled by 1.5 to 0.75. The centre stays where the shapes put it.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // The shapes say where the mass sits; scaling their density gives the whole body the mass asked for.
    data.I = data.mass > 0 ? data.I * (wanted / data.mass) : 0;
    data.mass = wanted;
    _body->SetMassData(&data);
}

Vector2 Rigidbody2D::Position() const {
    if (!_body) {
        Vector3 position = GetTransform().Position();
        return {position.x, position.y};
    }
    b2Vec2 position = _body->GetPosition();
    return {position.x, position.y};
}

float Rigidbody2D::Rotation() const {
    // Box2D does not wrap its angle, so a body turned one and a quarter times reads 450.
    return _body ? _body->GetAngle() * kDegreesPerRadian : GetTransform().Rotation().EulerAngles().z;
}

Vector2 Rigidbody2D::Velocity() const {
    if (!_body)
        return _velocity;
    b2Vec2 velocity = _body->GetLinearVelocity();
    return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y))
        throw std::invalid_argument("A body's velocity must be finite");
    _velocity = velocity;
    if (_body)
        _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kDegreesPerRadian : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        throw std::invalid_argument("A body's angular velocity must be finite");
    _angularVelocity = degreesPerSecond;
    if (_body)
        _body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Checked before the body is looked for, so a bad force throws even when it would have been
    // dropped.
    if (!std::isfinite(force.x) || !std::isfinite(force.y))
        throw std::invalid_argument("A force must be finite, got (" + std::to_string(force.x) + ", " +
                                    std::to_string(force.y) + ") on " + Describe());
    if (!_body)
        return;
    b2Vec2 vector(force.x, force.y);
    // An impulse changes the velocity at once, by 3 for an impulse of 6 on mass 2; a force acts
    // over the next step. Passing true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulseToCenter(vector, true);
    else
        _body->ApplyForceToCenter(vector, true);
}

}  // namespace Engine
