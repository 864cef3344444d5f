/*
 * Checks a follower that keeps its object at a fixed offset from a target. The offset is the
 * target's position minus the camera's, taken when the camera enters the scene and again when
 * SetFollowTarget names a target; an update then puts the camera at the target's position minus
 * the offset. So the tests place both objects first, then move the target, run a frame and read
 * the camera.
 */
#include "base/tools/CameraFollower.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Camera {
namespace {

using Engine::Vector3;

class CameraFollowerTest : public testing::Test {
protected:
    void SetUp() override {
        _target->GetTransform().SetPosition({1, 2, 0});
        auto camera = std::make_unique<Engine::GameObject>("Camera");
        camera->GetTransform().SetPosition({0, 0, -10});
        _follower = camera->AddComponent<CameraFollower>();
        // The target must be set before AddRoot, because the creation hook reads it to work out
        // the offset.
        _follower->followTarget = _target;
        _camera = _scene.AddRoot(std::move(camera));  // the creation hook records the offset (1, 2, 10)
    }

    void Frame() {
        _scene.RunPendingStarts();
        _scene.RunUpdates();
    }
    Vector3 CameraAt() const { return _camera->GetTransform().Position(); }

    Engine::Scene _scene;
    // Initialised through _scene, so it has to stay declared after it.
    Engine::GameObject* _target = _scene.CreateObject("Target");
    Engine::GameObject* _camera = nullptr;
    CameraFollower* _follower = nullptr;
};

TEST_F(CameraFollowerTest, KeepsTheOffsetItHadAtCreation) {
    _target->GetTransform().SetPosition({5, 7, 3});
    Frame();
    EXPECT_EQ(CameraAt(), (Vector3{4, 5, -7}));
}

TEST_F(CameraFollowerTest, FrozenAxesKeepTheFollowersOwnCoordinate) {
    struct Case {
        bool x, y, z;
        Vector3 expected;
    };
    const Case cases[] = {
        {false, true, false, {4, 0, -7}},
        {true, false, false, {0, 5, -7}},
        {false, false, true, {4, 5, -10}},
        {true, true, true, {0, 0, -10}},
    };
    for (const Case& c : cases) {
        _camera->GetTransform().SetPosition({0, 0, -10});
        _target->GetTransform().SetPosition({1, 2, 0});
        // Both positions are put back first, so the offset taken here is (1, 2, 10) again and no
        // case inherits the camera position left by the one before.
        _follower->SetFollowTarget(_target);
        _follower->freezeX = c.x;
        _follower->freezeY = c.y;
        _follower->freezeZ = c.z;
        _target->GetTransform().SetPosition({5, 7, 3});
        Frame();
        EXPECT_EQ(CameraAt(), c.expected) << c.x << c.y << c.z;
    }
}

TEST_F(CameraFollowerTest, PausedFollowingStaysAndResumesAtTheRecordedOffset) {
    _follower->follow = false;
    _target->GetTransform().SetPosition({5, 7, 3});
    Frame();
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));

    // The offset is not taken again on resuming: from the present positions it would be (5, 7,
    // 13), and the camera would stay at (0, 0, -10).
    _follower->follow = true;
    Frame();
    EXPECT_EQ(CameraAt(), (Vector3{4, 5, -7}));
}

TEST_F(CameraFollowerTest, ClearingTheTargetStopsAndKeepsTheOffsetForLater) {
    _follower->SetFollowTarget(nullptr);
    _target->GetTransform().SetPosition({5, 7, 3});
    Frame();
    EXPECT_EQ(_follower->FollowTarget(), nullptr);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));

    Engine::GameObject* other = _scene.CreateObject("Other");
    other->GetTransform().SetPosition({0, 0, 0});
    _follower->SetFollowTarget(other);  // the offset is taken afresh: (0, 0, 10)
    other->GetTransform().SetPosition({3, 3, 3});
    Frame();
    // With the offset to the first target, (1, 2, 10), this would be (2, 1, -7).
    EXPECT_EQ(CameraAt(), (Vector3{3, 3, -7}));
}

TEST_F(CameraFollowerTest, ADestroyedTargetIsNoLongerFollowed) {
    Engine::DestroyImmediate(_target);
    Frame();
    EXPECT_EQ(_follower->FollowTarget(), nullptr);
    EXPECT_EQ(CameraAt(), (Vector3{0, 0, -10}));
}

}  // namespace
}  // namespace BaseModule::Camera
