// The explosion helpers of Extensions, kept apart so only they pull in the physics body.
#include "base/extensions/Extensions.h"
#include "engine/physics/Rigidbody2D.h"

namespace BaseModule::Extensions {

namespace {
/// A direction of length 1, or none for a vector too short to have one.
Engine::Vector3 UnitOf(Engine::Vector3 vector, float length) {
    constexpr float kShortest = 1e-5f;
    return length > kShortest ? vector * (1 / length) : Engine::Vector3{};
}
}  // namespace

void Extensions::AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                   Engine::Vector3 explosionPosition, float explosionRadius) {
    Engine::Vector3 away = body.GetTransform().Position() - explosionPosition;
    float distance = away.Magnitude();
    Engine::Vector3 force = UnitOf(away, distance) * (explosionForce * (1 - distance / explosionRadius));
    body.AddForce({force.x, force.y});
}

void Extensions::AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                   Engine::Vector3 explosionPosition, float explosionRadius,
                                   float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    body.AddForce(Engine::Vector2{0, 1} * (explosionForce * (1 - upliftModifier / explosionRadius)));
}

}  // namespace BaseModule::Extensions
