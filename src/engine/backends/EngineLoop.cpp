/*
 * Runs one frame by advancing time, then input, the scene, its routine scheduler and the three
 * events in turn, so each stage sees what the earlier ones did.
 */
#include "engine/backends/EngineLoop.h"

#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace Engine {

EngineLoop::EngineLoop(Scene& scene, InputQueue& input) : _scene(scene), _input(input) {}

void EngineLoop::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    // Read after Time::BeginFrame; the scheduler gets this same number at all three of its calls
    // in the frame.
    uint64_t frame = Time::FrameCount();
    RoutineScheduler& routines = _scene.Routines();
    routines.BeginFrame(frame);

    for (bool hasFocus : Input::BeginFrame(_input.Take())) {
        Application::SetFocus(hasFocus);
        _scene.BroadcastFocus(hasFocus);
    }
    onUserInterface.Raise();
    _scene.RunPendingStarts();
    _scene.RunUpdates();
    routines.ResumeFrame(frame, Time::DeltaTime());
    onAnimate.Raise();
    onRender.Raise();
    routines.ResumeEndOfFrame(frame);
    _scene.FlushDestroys();
}

}  // namespace Engine
