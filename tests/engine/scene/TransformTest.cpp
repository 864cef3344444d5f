/*
 * Checks how world position, rotation and scale follow from the local values down a chain of three
 * objects, and what a change of parent does to both. The fixture rebuilds the chain for each test,
 * with turns and scales at two levels so that composing them in the wrong order gives other
 * numbers. The tests read world values, set them and look at the solved local ones, convert
 * points, and then reparent, including moves that must throw and leave the tree as it was.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

// The tolerance is absolute and per component: quarter turns go through floating-point angles and
// leave tiny errors where the exact answer is whole.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    EXPECT_TRUE(Quaternion::Approximately(actual, expected))
        << what << ": " << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
}

/// Root at (10, 0, 0) turned 90 degrees about z and scaled 2; child at local (1, 0, 0), turned another 90
/// degrees and stretched 3 along its y; grandchild at local (0, 1, 0).
class TransformTest : public SceneTest {
protected:
    void SetUp() override {
        root = scene().CreateObject("Root");
        child = root->CreateChild("Child");
        grandchild = child->CreateChild("Grandchild");
        root->GetTransform().SetLocalPosition({10, 0, 0});
        root->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
        root->GetTransform().SetLocalScale({2, 2, 2});
        child->GetTransform().SetLocalPosition({1, 0, 0});
        child->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90}));
        child->GetTransform().SetLocalScale({1, 3, 1});
        grandchild->GetTransform().SetLocalPosition({0, 1, 0});
    }

    GameObject* root = nullptr;
    GameObject* child = nullptr;
    GameObject* grandchild = nullptr;
};

TEST_F(TransformTest, WorldPlacementComposesEveryParent) {
    ExpectNear(root->GetTransform().Position(), {10, 0, 0}, "root position");
    // The local (1, 0, 0) is scaled by 2, turned 90 degrees to (0, 2, 0), then offset by the
    // root's (10, 0, 0).
    ExpectNear(child->GetTransform().Position(), {10, 2, 0}, "child position");
    // The child's placement applies first: (0, 1, 0) is stretched to (0, 3, 0), turned to (-3, 0,
    // 0) and offset to (-2, 0, 0). The root then makes it (-4, 0, 0), (0, -4, 0) and lastly (10,
    // -4, 0).
    ExpectNear(grandchild->GetTransform().Position(), {10, -4, 0}, "grandchild position");
    ExpectSameRotation(child->GetTransform().Rotation(), Quaternion::Euler({0, 0, 180}), "child rotation");
    ExpectSameRotation(grandchild->GetTransform().Rotation(), Quaternion::Euler({0, 0, 180}),
                       "grandchild rotation");
    // Scales multiply component by component, 2 * 3 in y. The grandchild sets no scale of its own
    // and shows its parent's.
    ExpectNear(child->GetTransform().LossyScale(), {2, 6, 2}, "child scale");
    ExpectNear(grandchild->GetTransform().LossyScale(), {2, 6, 2}, "grandchild scale");
}

TEST_F(TransformTest, MovingAParentMovesItsDescendants) {
    root->GetTransform().SetLocalPosition({0, 0, 0});
    // The root's 10 in x is gone; the -4 comes from turns and scales, which stay.
    ExpectNear(grandchild->GetTransform().Position(), {0, -4, 0}, "grandchild position");
}

TEST_F(TransformTest, SettingWorldPlacementSolvesForTheLocalOne) {
    grandchild->GetTransform().SetPosition({4, 5, 6});
    ExpectNear(grandchild->GetTransform().Position(), {4, 5, 6}, "position read back");
    // Undoes the root first: (-6, 5, 6), turned back (5, 6, 6), halved (2.5, 3, 3). Then the
    // child: (1.5, 3, 3), turned back (3, -1.5, 3), and y divided by 3.
    ExpectNear(grandchild->GetTransform().LocalPosition(), {3, -0.5f, 3}, "local position");
    grandchild->GetTransform().SetRotation(Quaternion::Identity());
    ExpectSameRotation(grandchild->GetTransform().Rotation(), Quaternion::Identity(), "rotation read back");
    // The parent is turned 180 degrees and the local rotation must undo that; half a turn back
    // equals half a turn forward.
    ExpectSameRotation(grandchild->GetTransform().LocalRotation(), Quaternion::Euler({0, 0, 180}),
                       "local rotation");
}

TEST_F(TransformTest, PointsConvertBothWays) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-5, 0.5f, 2}};
    for (Vector3 local : points) {
        Vector3 world = child->GetTransform().TransformPoint(local);
        ExpectNear(child->GetTransform().InverseTransformPoint(world), local, "round trip");
    }
    // The grandchild's local position is this same (0, 1, 0), so both sides come to (10, -4, 0).
    ExpectNear(child->GetTransform().TransformPoint({0, 1, 0}), grandchild->GetTransform().Position(),
               "a child's position is its parent's transformed point");
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    GameObject* other = scene().CreateObject("Other");
    other->GetTransform().SetLocalPosition({0, 3, 0});
    other->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, -90}));
    other->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    for (bool keepWorld : {true, false}) {
        Transform& moved = grandchild->GetTransform();
        moved.SetLocalPosition({0, 1, 0});
        moved.SetLocalRotation(Quaternion::Identity());
        moved.SetLocalScale({1, 1, 1});
        // The first round left the object under other. Its local values are reset before this move
        // and false keeps them, so both rounds start from the same placement.
        if (grandchild->Parent() != child)
            grandchild->SetParent(child, false);
        Vector3 worldBefore = moved.Position();
        Quaternion rotationBefore = moved.Rotation();
        Vector3 scaleBefore = moved.LossyScale();
        grandchild->SetParent(other, keepWorld);
        EXPECT_EQ(grandchild->Parent(), other);
        if (keepWorld) {
            ExpectNear(moved.Position(), worldBefore, "world position kept");
            ExpectSameRotation(moved.Rotation(), rotationBefore, "world rotation kept");
            ExpectNear(moved.LossyScale(), scaleBefore, "world scale kept");
            // The world scale (2, 6, 2) divided by the new parent's 0.5.
            ExpectNear(moved.LocalScale(), {4, 12, 4}, "local scale solved");
        } else {
            ExpectNear(moved.LocalPosition(), {0, 1, 0}, "local position kept");
            // (0, 1, 0) is halved, turned -90 degrees to (0.5, 0, 0), and offset by (0, 3, 0).
            ExpectNear(moved.Position(), {0.5f, 3, 0}, "world position follows the new parent");
            ExpectNear(moved.LossyScale(), {0.5f, 0.5f, 0.5f}, "world scale follows the new parent");
        }
    }
}

TEST_F(TransformTest, SetParentToNoneMakesALastRootKeepingTheWorldPlacement) {
    Vector3 before = grandchild->GetTransform().Position();
    // Leaving out the second argument keeps the world placement.
    grandchild->SetParent(nullptr);
    EXPECT_EQ(grandchild->Parent(), nullptr);
    EXPECT_EQ(child->ChildCount(), 0u);
    ASSERT_EQ(scene().RootCount(), 2u);
    EXPECT_EQ(scene().Root(1), grandchild);
    ExpectNear(grandchild->GetTransform().Position(), before, "world position kept");
    EXPECT_EQ(grandchild->Path(), "Grandchild");
}

TEST_F(TransformTest, ReparentingUnderItselfOrItsDescendantThrowsAndChangesNothing) {
    struct Case {
        const char* what;
        GameObject* newParent;
    };
    // Nothing is restored between the cases: each refused move must leave the tree whole for the
    // next one.
    const Case cases[] = {{"itself", root}, {"its child", child}, {"its grandchild", grandchild}};
    for (const Case& c : cases) {
        EXPECT_THROW(root->SetParent(c.newParent), std::logic_error) << c.what;
        EXPECT_EQ(root->Parent(), nullptr) << c.what;
        EXPECT_EQ(child->Parent(), root) << c.what;
        EXPECT_EQ(grandchild->Parent(), child) << c.what;
        EXPECT_EQ(scene().RootCount(), 1u) << c.what;
    }
}

TEST_F(TransformTest, TemplateRootCannotBeMoved) {
    // Made directly rather than by scene(), and owned by this pointer, so it is no root of the
    // scene.
    auto templ = std::make_unique<GameObject>("Template");
    GameObject* piece = templ->CreateChild("Piece");
    EXPECT_THROW(templ->SetParent(root), std::logic_error);
    EXPECT_THROW(piece->SetParent(nullptr), std::logic_error)
        << "a piece of a template cannot become a scene root";
    EXPECT_THROW(piece->SetParent(root), std::logic_error) << "nor move into the scene";
    EXPECT_EQ(piece->Parent(), templ.get());
}

}  // namespace
}  // namespace Engine::Testing
