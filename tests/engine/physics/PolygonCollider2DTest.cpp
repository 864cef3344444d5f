/*
 * Checks how a polygon collider stores its outlines, which ones it refuses and what shape they
 * give the simulation. Storage is checked by reading the collider back. Shapes are checked by
 * running frames and looking at where a falling box ends up.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/physics/PhysicsTestWorld.h"

namespace Engine {
namespace {

using PhysicsTesting::PhysicsTestWorld;

TEST(PolygonCollider2DTest, PathsCountTheirPointsAndGrowWhenSetPastTheEnd) {
    PhysicsTestWorld world;
    auto* collider = world.GetScene().CreateObject("Shape")->AddComponent<PolygonCollider2D>();
    EXPECT_EQ(collider->PathCount(), 1u);
    collider->SetPath(2, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(collider->PathCount(), 3u);
    EXPECT_TRUE(collider->GetPath(1).empty());
    // The default path has 4 points, the gap at path 1 has none and the new path has 3.
    EXPECT_EQ(collider->GetTotalPointCount(), 7u);
    EXPECT_THROW(collider->GetPath(3), std::out_of_range);
}

TEST(PolygonCollider2DTest, RefusesPathsPastItsLimitsAndKeepsTheOldOne) {
    PhysicsTestWorld world;
    auto* collider = world.GetScene().CreateObject("Shape")->AddComponent<PolygonCollider2D>();
    std::vector<Vector2> before = collider->Points();
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(collider->SetPoints(std::vector<Vector2>(PolygonCollider2D::kMaxPathPoints + 1)),
                 std::invalid_argument);
    EXPECT_THROW(collider->SetPoints({{0, 0}, {nan, 0}, {0, 1}}), std::invalid_argument);
    // Indexes end at kMaxPaths - 1, so this is the first one refused, even with an empty path.
    EXPECT_THROW(collider->SetPath(PolygonCollider2D::kMaxPaths, {}), std::invalid_argument);
    EXPECT_THROW(collider->SetOffset({0, nan}), std::invalid_argument);
    EXPECT_EQ(collider->Points(), before);
}

TEST(PolygonCollider2DTest, ReshapingMovesWhatRestsOnIt) {
    PhysicsTestWorld world;
    GameObject* ground = world.GetScene().CreateObject("Ground");
    PolygonCollider2D& shape = PhysicsTestWorld::Square(*ground, 4);
    Rigidbody2D& box = world.Body(0, 3);
    world.Frames(60, 1.0f / 60);
    ASSERT_NEAR(box.Position().y, 2.5f, 0.02f);
    shape.SetOffset({0, -1});  // the top goes down to y = 1
    world.Frames(60, 1.0f / 60);
    // The new top at 1 plus half the unit box gives 1.5. The resting box has to start falling
    // again although only the ground was changed.
    EXPECT_NEAR(box.Position().y, 1.5f, 0.02f);
}

TEST(PolygonCollider2DTest, DegenerateOutlinesGiveNoShapeInsteadOfFailing) {
    PhysicsTestWorld world;
    GameObject* ground = world.GetScene().CreateObject("Ground");
    auto* line = ground->AddComponent<PolygonCollider2D>();
    line->SetPoints({{-5, 0}, {0, 0}, {5, 0}});          // no area
    line->SetPath(1, {{0, 0}, {1e-4f, 0}, {0, 1e-4f}});  // thinner than the simulation holds
    Rigidbody2D& box = world.Body(0, 1);
    world.Frames(30, 1.0f / 60);
    // Half a second of free fall covers about 1.2 units, enough to take the centre from 1 to below
    // 0. A line that held would have stopped it near 0.5.
    EXPECT_LT(box.Position().y, 0) << "nothing held the box up";
}

}  // namespace
}  // namespace Engine
