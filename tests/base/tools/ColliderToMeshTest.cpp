/*
 * Checks a component that, in its first frame, pulls in the outline of the object's polygon
 * collider and builds a flat mesh from the result. Shape() assembles the object and nothing is
 * converted until world.Frames() runs, so a test can still change the collider in between. The
 * shrunk first path feeds the collider, the mesh's vertices and its texture coordinates alike.
 */
#include "base/tools/ColliderToMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsTestWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "support/ErrorOf.h"

namespace BaseModule::Tools {
namespace {

using Engine::GameObject;
using Engine::PolygonCollider2D;
using Engine::Vector2;
using Engine::Vector3;
using Engine::PhysicsTesting::PhysicsTestWorld;

class ColliderToMeshTest : public testing::Test {
protected:
    GameObject& Shape(std::vector<Vector2> outline, bool withFilter = true) {
        GameObject* object = world.GetScene().CreateObject("Shape");
        object->AddComponent<PolygonCollider2D>()->SetPoints(std::move(outline));
        // Without a filter the `filter` member stays null, so such a test must not read the mesh
        // through it.
        if (withFilter)
            filter = object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<ColliderToMesh>();
        return *object;
    }

    PhysicsTestWorld world;
    Engine::MeshFilter* filter = nullptr;
};

TEST_F(ColliderToMeshTest, ShrinksTheColliderAndDrawsItAtDepthMinusPointTwo) {
    GameObject& object = Shape({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    EXPECT_EQ(filter->mesh, nullptr) << "nothing before the first frame";
    world.Frames(1, 1.0f / 60);

    auto* collider = object.GetComponent<PolygonCollider2D>();
    std::vector<Vector2> shrunk{{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    EXPECT_EQ(collider->Points(), shrunk);
    EXPECT_EQ(object.GetComponent<ColliderToMesh>()->pc2, collider);
    ASSERT_NE(filter->mesh, nullptr);
    EXPECT_EQ(filter->mesh->Vertices(),
              (std::vector<Vector3>{
                  {-0.8f, -0.8f, -0.2f}, {0.8f, -0.8f, -0.2f}, {0.8f, 0.8f, -0.2f}, {-0.8f, 0.8f, -0.2f}}));
    // The texture coordinates are the shrunk points themselves, not scaled to 0..1, so they can be
    // negative.
    EXPECT_EQ(filter->mesh->UV(), shrunk);
    EXPECT_EQ(filter->mesh->Triangles(), (std::vector<int32_t>{3, 2, 1, 1, 0, 3}));
}

TEST_F(ColliderToMeshTest, TheShrunkColliderIsWhatTheSimulationUses) {
    Shape({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});  // a static shape: top at 1, then at 0.8
    Engine::Rigidbody2D& box = world.Body(0, 3);
    // 90 frames of 1/60 s give the box 1.5 s to fall from y = 3 and come to rest.
    world.Frames(90, 1.0f / 60);
    // The box's centre rests 0.5 above the surface: 0.8 + 0.5 = 1.3. On the outline as first set
    // it would be 1.5.
    EXPECT_NEAR(box.Position().y, 1.3f, 0.02f);
}

TEST_F(ColliderToMeshTest, MorePathsSizeTheMeshButOnlyTheFirstIsDrawn) {
    GameObject& object = Shape({{0, 0}, {1, 0}, {0, 1}});
    object.GetComponent<PolygonCollider2D>()->SetPath(1, {{5, 5}, {6, 5}});
    world.Frames(1, 1.0f / 60);
    ASSERT_NE(filter->mesh, nullptr);
    // Three points of path 0 and two of path 1 make five vertices; the fourth is left at the
    // origin and no triangle refers to it.
    EXPECT_EQ(filter->mesh->Vertices().size(), 5u);
    EXPECT_EQ(filter->mesh->Vertices()[3], Vector3{});
    EXPECT_EQ(filter->mesh->Triangles(), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(object.GetComponent<PolygonCollider2D>()->GetPath(1), (std::vector<Vector2>{{5, 5}, {6, 5}}));
}

TEST_F(ColliderToMeshTest, AnObjectWithoutAMeshFilterIsReportedAndKeepsItsCollider) {
    GameObject& object = Shape({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, false);
    std::vector<std::string> errors = Testing::ErrorLinesOf([&] { world.Frames(1, 1.0f / 60); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ColliderToMesh needs a MeshFilter on Shape"), std::string::npos) << errors[0];
    // The corner is still at -1 and not -0.8, so the missing filter is found before the collider
    // is changed.
    EXPECT_EQ(object.GetComponent<PolygonCollider2D>()->Points()[0], (Vector2{-1, -1}));
}

}  // namespace
}  // namespace BaseModule::Tools
