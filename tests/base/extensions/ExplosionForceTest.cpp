/*
 * Checks AddExplosionForce by stepping a small physics world without gravity and reading back the
 * motion it causes. The push is force × (1 − distance / radius) along the line from the explosion
 * to the body, so it falls to nothing at the radius and turns into a pull beyond it. The table
 * covers single steps, and the tests after it cover uplift, longer motion and a zero radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/extensions/Extensions.h"
#include "engine/physics/PhysicsTestWorld.h"

namespace BaseModule::Extensions {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::PhysicsTesting::PhysicsTestWorld;

constexpr float kStep = 0.02f;

struct ExplosionCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    Vector3 body;
    Vector3 explosion;
    float radius;
    Vector2 force;  // what the formula gives for a force of 10
};

class ExplosionForceTest : public testing::TestWithParam<ExplosionCase> {};

// Without gravity, one step of a mass of 1 turns the force F into a velocity of F × 0.02.
TEST_P(ExplosionForceTest, PushesTheBodyAsTheFormulaSays) {
    const ExplosionCase& c = GetParam();
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Engine::Rigidbody2D& body = world.Body(c.body.x, c.body.y);
    // The position is set with its depth before the force is added, because the push depends on
    // where the body is.
    body.GetTransform().SetPosition(c.body);
    Extensions::AddExplosionForce(body, 10, c.explosion, c.radius);
    world.Frames(1, kStep);
    EXPECT_NEAR(body.Velocity().x, c.force.x * kStep, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, c.force.y * kStep, 1e-5f);
    // The step changes the velocity first and then moves the body with it: a force of 5 from x = 1
    // gives 1 + 5 × 0.02 × 0.02 = 1.002.
    EXPECT_NEAR(body.Position().x, c.body.x + c.force.x * kStep * kStep, 1e-5f);
}

// For example, at distance 6 with radius 2 the factor is 1 − 3 = −2. The body lies below the
// explosion, so −20 along (0, −1) gives (0, 20).
INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionForceTest,
    testing::Values(
        ExplosionCase{"InsideIsPushedAway", {1, 0, 0}, {0, 0, 0}, 2, {5, 0}},
        ExplosionCase{"AlongTheDirection", {3, 4, 0}, {0, 0, 0}, 10, {3, 4}},
        ExplosionCase{"AtTheRadiusNothing", {0, 2, 0}, {0, 0, 0}, 2, {0, 0}},
        ExplosionCase{"BeyondTheRadiusIsPulledIn", {3, 0, 0}, {0, 0, 0}, 2, {-5, 0}},
        ExplosionCase{"FarBeyondIsPulledHarder", {0, -6, 0}, {0, 0, 0}, 2, {0, 20}},
        ExplosionCase{"AtThePointNothing", {1, 1, 0}, {1, 1, 0}, 2, {0, 0}},
        // d = (1, 0, 1): the distance counts depth, the push keeps only x and y.
        ExplosionCase{
            "DepthCounts", {1, 0, 0}, {0, 0, -1}, 2, {10 * (1 - std::sqrt(2.0f) / 2) / std::sqrt(2.0f), 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExplosionForceUpliftTest, AddsAnUpwardPushOfItsOwnFormula) {
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Engine::Rigidbody2D& body = world.Body(1, 0);
    Extensions::AddExplosionForce(body, 10, {0, 0, 0}, 2, 1);  // away (5, 0), up 10 × (1 − 1/2)
    world.Frames(1, kStep);
    EXPECT_NEAR(body.Velocity().x, 5 * kStep, 1e-5f);
    // The body is level with the explosion, so this upward speed comes from the uplift alone.
    EXPECT_NEAR(body.Velocity().y, 5 * kStep, 1e-5f);
}

TEST(ExplosionForceMotionTest, ThePushedBodyKeepsMovingAwayAndThePulledOneComesIn) {
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Engine::Rigidbody2D& near = world.Body(1, 0, 1, "Near");
    Engine::Rigidbody2D& far = world.Body(-6, 0, 1, "Far");
    for (Engine::Rigidbody2D* body : {&near, &far})
        Extensions::AddExplosionForce(*body, 100, {0, 0, 0}, 4);
    world.Frames(30, 1.0f / 60);
    EXPECT_GT(near.GetTransform().Position().x, 1.05f);
    EXPECT_GT(far.GetTransform().Position().x, -5.95f);
    // The factor is 1 − 6/4 = −0.5, so the velocity is +1 towards the centre. Frames last 1/60,
    // but the force acts for one physics step of 0.02.
    EXPECT_NEAR(far.Velocity().x, -100 * (1 - 6.0f / 4) * kStep, 1e-4f) << "one step of force, then coasting";
}

TEST(ExplosionForceRadiusTest, AZeroRadiusIsRefusedAndTheBodyStaysPut) {
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Engine::Rigidbody2D& body = world.Body(1, 0);
    EXPECT_THROW(Extensions::AddExplosionForce(body, 10, {0, 0, 0}, 0), std::invalid_argument);
    // Here the explosion sits on the body, so distance and radius are both 0 and the refusal must
    // not depend on the distance.
    EXPECT_THROW(Extensions::AddExplosionForce(body, 10, {1, 0, 0}, 0), std::invalid_argument);
    // A step is run after the refusals to show that no force was left waiting on the body.
    world.Frames(1, kStep);
    EXPECT_EQ(body.Velocity().x, 0);
    EXPECT_EQ(body.Position().x, 1);
}

}  // namespace
}  // namespace BaseModule::Extensions
