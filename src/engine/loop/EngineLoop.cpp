#include "engine/loop/EngineLoop.h"

#include <utility>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace Engine {

EngineLoop::EngineLoop(Scene& scene, InputQueue& input)
    : _scene(scene), _input(input), _pointers(scene), _physics(scene) {}

EngineLoop::~EngineLoop() = default;

void EngineLoop::SetRenderer(Renderer* renderer) {
    _renderer = renderer;
    if (_renderer && !_renderSystem)
        _renderSystem = std::make_unique<RenderSystem>(_scene);
}

void EngineLoop::RunFrame(float unscaledDelta) {
    if (std::exchange(_reloadRequested, false) && reloader)
        reloader();
    if (_afterFirstFrameShown && (_frameShown || !_input.IsEmpty()))
        std::exchange(_afterFirstFrameShown, {})();
    Time::BeginFrame(unscaledDelta);
    uint64_t frame = Time::FrameCount();
    RoutineScheduler& routines = _scene.Routines();
    routines.BeginFrame(frame);

    std::vector<bool> focusChanges = Input::BeginFrame(_input.Take());
    // Not every platform reports the focus a launch starts with (a headless run, an off-screen window,
    // the browser): gaining it is the launch itself, unless the first frame's input says otherwise.
    if (!std::exchange(_launchFocusTold, true) && focusChanges.empty() && Application::HasFocus())
        focusChanges.push_back(true);
    for (bool hasFocus : focusChanges) {
        Application::SetFocus(hasFocus);
        _scene.BroadcastFocus(hasFocus);
    }
    _pointers.Dispatch();
    _scene.RunPendingStarts();
    _scene.RunUpdates();
    // Bodies see what this frame's hooks did (moved objects, forces added) before routines and
    // animation see where the bodies went; no game time, no step.
    _physics.Advance(Time::DeltaTime());
    routines.ResumeFrame(frame, Time::DeltaTime());
    AnimationSystem::Advance(_scene);
    if (_renderer) {
        _renderer->Render(_renderSystem->Build());
        onRender.Raise();
    }
    _frameShown = _frameShown || !_renderer || _renderer->HasShownAFrame();
    routines.ResumeEndOfFrame(frame);
    _scene.FlushDestroys();
}

}  // namespace Engine
