#pragma once

#include <cstdint>

#include "engine/scene/Scene.h"

namespace Engine::Testing {

/// One frame of the engine's phases, in the frame loop's order. Input, interface events, animation
/// and rendering sit between them in the real loop but have no part in these tests.
inline void RunFrame(Scene& scene, uint64_t frame, float deltaTime) {
    scene.Routines().BeginFrame(frame);
    scene.RunPendingStarts();
    scene.RunUpdates();
    scene.Routines().ResumeFrame(frame, deltaTime);
    scene.Routines().ResumeEndOfFrame(frame);
    scene.FlushDestroys();
}

/// Numbers frames from 1, so whatever a test sets up before its first Step belongs to frame 0.
class FrameDriver {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit FrameDriver(Scene& scene) : _scene(scene) {}

    void Step(float deltaTime = kStep) { RunFrame(_scene, ++_frame, deltaTime); }
    void Steps(int count, float deltaTime = kStep) {
        for (int i = 0; i < count; ++i)
            Step(deltaTime);
    }
    uint64_t Frame() const { return _frame; }

private:
    Scene& _scene;
    uint64_t _frame = 0;
};

}  // namespace Engine::Testing
