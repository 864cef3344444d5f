#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/FrameDriver.h"
#include "engine/support/HookLog.h"
#include "engine/support/Probe.h"

namespace Engine::Testing {

/// A fresh scene with a frame driver and an empty hook log; on teardown nothing the test made may
/// outlive the scene.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : _liveBefore(Object::LiveCount()) { HookLog::Clear(); }
    ~SceneTest() override {
        _scene.reset();
        EXPECT_EQ(Object::LiveCount(), _liveBefore) << "objects outlived their scene";
    }

    Scene& scene() { return *_scene; }

    /// A new active root object with one probe labelled after it.
    Probe* ProbeRoot(const std::string& name) { return scene().CreateObject(name)->AddComponent<Probe>(); }
    /// A new active child with one probe labelled after it.
    static Probe* ProbeChild(GameObject& parent, const std::string& name) {
        return parent.CreateChild(name)->AddComponent<Probe>();
    }

    // Declared in this order on purpose: the count is taken before the scene makes anything.
    size_t _liveBefore;
    std::unique_ptr<Scene> _scene = std::make_unique<Scene>();
    FrameDriver frames{*_scene};
};

}  // namespace Engine::Testing
