/*
 * Checks rigid bodies through the real frame loop: how frame time becomes fixed steps, how bodies
 * fall, rest and answer to forces, and when they enter and leave the simulation. A typical test
 * places a body, changes it, runs frames and reads the position and velocity back. The lifetime
 * tests count bodies in PhysicsWorld, where a collider without a rigid body counts as a static
 * one. Mass and body type are taken up when the body is made, so tests that set them switch the
 * component off and on afterwards.
 */
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {
namespace {

using PhysicsTesting::PhysicsTestWorld;

// One way to cut a second into frames. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct FallCase {
    const char* name;
    float delta;
    int frames;  // frames * delta is one second of game time
};

class FallTest : public testing::TestWithParam<FallCase> {};

// Fifty steps of 0.02 s whatever the frames: the same fall, bit for bit, as stepping by hand.
TEST_P(FallTest, FallsFiftyFixedStepsInOneSecondWhateverTheFrameLength) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 10);
    world.Frames(GetParam().frames, GetParam().delta);

    PhysicsTestWorld reference;
    Rigidbody2D& steppedByHand = reference.Body(0, 10);
    reference.Frames(50, 0.02f);

    // Exact equality holds because both bodies take the same steps and so gather the same rounding
    // errors. One step more or less, or a step of another length, would show.
    EXPECT_EQ(body.Position().y, steppedByHand.Position().y);
    EXPECT_EQ(body.Velocity().y, steppedByHand.Velocity().y);
    // Semi-implicit Euler: v = -g t, y = y0 - g h^2 n (n + 1) / 2.
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // The fall is 9.81 * 0.0004 * 1275 = 5.003, so y is about 4.997. The continuous formula gives
    // a fall of 4.905, which is far outside the tolerance.
    EXPECT_NEAR(body.Position().y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(body.Velocity().x, 0);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, body.Position().y);
}

INSTANTIATE_TEST_SUITE_P(FrameDeltas, FallTest,
                         testing::Values(FallCase{"60Hz", 1.0f / 60, 60}, FallCase{"30Hz", 1.0f / 30, 30},
                                         FallCase{"144Hz", 1.0f / 144, 144},
                                         FallCase{"StepLength", 0.02f, 50}, FallCase{"20Hz", 0.05f, 20},
                                         FallCase{"10Hz", 0.1f, 10}, FallCase{"4Hz", 0.25f, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2DTest, AFrameShorterThanAStepWaitsForTheNext) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 0);
    // This is less than a step of 0.02 s, so the time is carried over. The second frame brings it
    // to 0.03 s, which pays for one step and leaves 0.01 s.
    world.Frames(1, 0.015f);
    EXPECT_EQ(body.Velocity().y, 0);
    world.Frames(1, 0.015f);
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f, 1e-5f);
}

TEST(Rigidbody2DTest, ALongStallSimulatesAtMostAThirdOfASecond) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 0);
    world.Frames(1, 5);
    // Five seconds would be 250 steps. A third of a second holds 16 whole ones, 0.32 s, and the
    // speed shows that only those were taken.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f * 16, 1e-4f);
}

TEST(Rigidbody2DTest, TimeScaleZeroStepsNothingAndTheFallGoesOnAfterwards) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 3);
    Time::SetTimeScale(0);
    world.Frames(30, 1.0f / 60);
    EXPECT_EQ(body.Position().y, 3);
    EXPECT_EQ(body.Velocity().y, 0);
    // The scale is static and not part of this world, so leaving it at 0 could stop later tests
    // too. The checks above are EXPECTs, which let the test reach this line even when they fail.
    Time::SetTimeScale(1);
    world.Frames(3, 0.02f);
    EXPECT_LT(body.Position().y, 3);
}

TEST(Rigidbody2DTest, ABoxFallsOntoAStaticColliderAndRestsOnIt) {
    PhysicsTestWorld world;
    GameObject* ground = world.GetScene().CreateObject("Ground");
    PhysicsTestWorld::Square(*ground, 4);  // no body of its own: a static shape, top at y = 2
    Rigidbody2D& box = world.Body(0, 5);
    world.Frames(120, 1.0f / 60);
    // The top at 2 plus half the unit box gives 2.5. The fall takes about 0.7 s of the two
    // seconds, which leaves time to settle.
    EXPECT_NEAR(box.Position().y, 2.5f, 0.02f);
    EXPECT_NEAR(box.Velocity().y, 0, 0.05f);
    EXPECT_EQ(ground->GetTransform().Position().y, 0);
}

TEST(Rigidbody2DTest, ABoxRestsInsideAConcaveCup) {
    PhysicsTestWorld world;
    auto* cup = world.GetScene().CreateObject("Cup")->AddComponent<PolygonCollider2D>();
    // A U: floor from y = -1 to 0, walls up to y = 3 from x = ±2 to ±3.
    cup->SetPoints({{-3, -1}, {3, -1}, {3, 3}, {2, 3}, {2, 0}, {-2, 0}, {-2, 3}, {-3, 3}});
    Rigidbody2D& box = world.Body(0, 2);
    world.Frames(120, 1.0f / 60);
    // Resting on the floor needs the hollow to be kept. The convex hull of these points would
    // close the cup at y = 3 and leave the box no room inside.
    EXPECT_NEAR(box.Position().y, 0.5f, 0.02f);
}

TEST(Rigidbody2DTest, MovingTheObjectByCodePutsTheBodyThere) {
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Rigidbody2D& body = world.Body(0, 0);
    body.SetVelocity({1, 0});
    world.Frames(1, 0.02f);
    body.GetTransform().SetPosition({10, 4, 7});
    world.Frames(1, 0.02f);
    // The body goes on from its new place with its velocity kept: 10 + 1 * 0.02 = 10.02.
    EXPECT_NEAR(body.Position().x, 10.02f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 4, 1e-5f);
    EXPECT_EQ(body.GetTransform().Position().z, 7) << "the object keeps its depth";
}

TEST(Rigidbody2DTest, MassIsTheWholeBodysWhateverTheColliderSize) {
    // Side 0 gives a body without a collider, which must have its mass all the same.
    for (float side : {0.0f, 0.5f, 3.0f}) {
        PhysicsTestWorld world;
        world.Settings().gravity = {0, 0};
        Rigidbody2D& body = world.Body(0, 0, side);
        body.mass = 2;
        body.SetEnabled(false);
        body.SetEnabled(true);  // the fields are read when the body is made
        // An impulse acts at once, so no frame runs before the check: 4 / 2 kg = 2. A mass worked
        // out from the collider's area would give each side another speed.
        body.AddForce({4, 0}, ForceMode2D::Impulse);
        EXPECT_FLOAT_EQ(body.Velocity().x, 2) << "side " << side;
        body.AddForce({100, 0});  // a force waits for the next step: 100 N / 2 kg over 0.02 s
        world.Frames(1, 0.02f);
        EXPECT_FLOAT_EQ(body.Velocity().x, 3) << "side " << side;
    }
}

TEST(Rigidbody2DTest, ANonFiniteForceIsRefusedAndLeavesTheBodyAlone) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 0);
    float nan = std::numeric_limits<float>::quiet_NaN();
    float infinity = std::numeric_limits<float>::infinity();
    EXPECT_THROW(body.AddForce({nan, 0}), std::invalid_argument);
    EXPECT_THROW(body.AddForce({0, infinity}, ForceMode2D::Impulse), std::invalid_argument);
    // A NaN or infinity taken in by the body would reach its velocity and position in the next
    // step, so a frame runs before they are read.
    world.Frames(1, 0.02f);
    EXPECT_TRUE(std::isfinite(body.Position().x));
    EXPECT_TRUE(std::isfinite(body.Velocity().y));
}

TEST(Rigidbody2DTest, StaticAndKinematicBodiesIgnoreGravity) {
    PhysicsTestWorld world;
    Rigidbody2D& still = world.Body(0, 0, 1, "Static");
    Rigidbody2D& moving = world.Body(5, 0, 1, "Kinematic");
    for (Rigidbody2D* body : {&still, &moving}) {
        body->bodyType = body == &still ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic;
        body->SetEnabled(false);
        body->SetEnabled(true);
    }
    moving.SetVelocity({0, 1});
    world.Frames(50, 0.02f);
    EXPECT_EQ(still.Position().y, 0);
    // Only the velocity it was given moves a kinematic body: 1 unit per second over 50 steps of
    // 0.02 s is 1.
    EXPECT_NEAR(moving.GetTransform().Position().y, 1, 1e-4f);
}

// One way for a body to leave the simulation, run on a live body. It may destroy the component, so
// the test does not use the body after the call.
struct EndCase {
    const char* name;
    std::function<void(Rigidbody2D&)> end;
};

class BodyEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(BodyEndTest, LeavesNoBodyInTheWorld) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 0);
    EXPECT_EQ(PhysicsWorld::BodyCount(world.GetScene()), 1u) << "the collider shapes the body, no second one";
    GetParam().end(body);
    world.Frames(
        2, 0.02f);  // deferred destroys happen at the end of a frame; stepping must not touch a dead body
    // The count is 0 for an emptied world and for no world at all, so the next check is needed to
    // tell them apart.
    EXPECT_EQ(PhysicsWorld::BodyCount(world.GetScene()), 0u);
    EXPECT_EQ(PhysicsWorld::Of(world.GetScene()), nullptr) << "the world goes with its last body";
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BodyEndTest,
    testing::Values(EndCase{"DestroyObject", [](Rigidbody2D& body) { Destroy(&body.Owner()); }},
                    EndCase{"DestroyObjectNow", [](Rigidbody2D& body) { DestroyImmediate(&body.Owner()); }},
                    EndCase{"DeactivateObject", [](Rigidbody2D& body) { body.Owner().SetActive(false); }},
                    EndCase{"DeactivateParent",
                            [](Rigidbody2D& body) {
                                GameObject* parent = body.Owner().GetScene()->CreateObject("Parent");
                                body.Owner().SetParent(parent);
                                // Only the parent is switched off, after it has taken the object
                                // in, so the body can end only if the change reaches the children.
                                parent->SetActive(false);
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2DTest, DestroyingTheBodyComponentLeavesTheColliderAsAStaticShape) {
    PhysicsTestWorld world;
    Rigidbody2D& body = world.Body(0, 0);
    // Taken before the destroy, because the reference to the body must not be used once the frame
    // has ended, while the object lives on.
    GameObject& object = body.Owner();
    Destroy(&body);
    world.Frames(1, 0.02f);  // the body still falls one step before the end of the frame
    ASSERT_EQ(PhysicsWorld::BodyCount(world.GetScene()), 1u);
    // Read after the frame that ended the body, so its last step is already in the height and any
    // later change would come from the static shape.
    float height = object.GetTransform().Position().y;
    world.Frames(10, 0.02f);
    EXPECT_EQ(object.GetTransform().Position().y, height) << "a static shape does not fall";
    Destroy(object.GetComponent<PolygonCollider2D>());
    world.Frames(1, 0.02f);
    EXPECT_EQ(PhysicsWorld::BodyCount(world.GetScene()), 0u);
}

TEST(Rigidbody2DTest, DisablingKeepsTheVelocityForTheNextBody) {
    PhysicsTestWorld world;
    world.Settings().gravity = {0, 0};
    Rigidbody2D& body = world.Body(0, 0);
    body.SetVelocity({3, 0});
    body.SetEnabled(false);
    EXPECT_EQ(PhysicsWorld::BodyCount(world.GetScene()), 1u) << "the collider stands alone meanwhile";
    world.Frames(5, 0.02f);
    EXPECT_EQ(body.GetTransform().Position().x, 0);
    body.SetEnabled(true);
    world.Frames(5, 0.02f);
    // Only the five frames after enabling count: 3 * 5 * 0.02 = 0.3. Had the disabled frames moved
    // it too, x would be 0.6.
    EXPECT_NEAR(body.Position().x, 0.3f, 1e-5f);
}

TEST(Rigidbody2DTest, DestroyingTheSceneDestroysEveryBody) {
    auto world = std::make_unique<PhysicsTestWorld>();
    const Scene* scene = &world->GetScene();
    world->Body(0, 0);
    world->Body(3, 0);
    world->GetScene().CreateObject("Wall")->AddComponent<PolygonCollider2D>();
    // Two bodies and the wall, whose default outline gives a static one. No frame has run yet, so
    // bodies exist as soon as their components are added.
    EXPECT_EQ(PhysicsWorld::BodyCount(*scene), 3u);
    world.reset();
    EXPECT_EQ(PhysicsWorld::BodyCount(*scene), 0u);
}

}  // namespace
}  // namespace Engine
