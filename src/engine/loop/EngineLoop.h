#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/PointerDispatcher.h"

namespace Engine {

class Renderer;
class RenderSystem;
class Scene;

/// One frame of the engine, in the order every component relies on:
///
///   1. read input (the queued events) and announce focus changes
///   2. user-interface events (press, click, drag)
///   3. pending before-first-frame hooks
///   4. per-frame hooks in scene order
///   5. 2D physics: whole fixed steps of the game time gathered so far, bodies synced with objects
///   6. timed routines that wait a frame, a condition or game time
///   7. animation state machines advance and raise callbacks
///   8. render (when a renderer is set), then onRender for observers of the drawn frame
///   9. timed routines that wait for the end of the frame
///  10. deferred destroys
///
/// Game time advances by the frame delta times the time scale. Backends decide the delta, fill the
/// input queue and, when they show pictures, give the renderer; every phase is the loop's own.
class EngineLoop {
public:
    EngineLoop(Scene& scene, InputQueue& input);
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    void RunFrame(float unscaledDelta);

    /// Where frames are drawn; none (the default) draws nothing and builds no draw list. Not owned.
    void SetRenderer(Renderer* renderer);

    InputQueue& Input() { return _input; }
    /// The scene's physics settings (gravity, step length, iterations).
    PhysicsSettings& Physics() { return _physics.Settings(); }
    Scene& GetScene() { return _scene; }

    /// Raised after the frame has been drawn (window runs only): screenshots and frame counters.
    Event<> onRender;

    /// Asks for `reloader` to run at the start of the next frame, before its input: between frames,
    /// when no hook is running. The desktop's F5 and the script's `reload` ask; the game reloads.
    void RequestReload() { _reloadRequested = true; }
    std::function<void()> reloader;

    /// Runs `step` once, at the start of the first frame after one has been shown (each frame counts as
    /// shown without a renderer), or of an earlier frame with input waiting, before that input is read:
    /// what the first screen can do without is made then, and nothing the player does reaches a scene
    /// still being put together. A second call before it runs replaces the step.
    void AfterFirstFrameShown(std::function<void()> step) { _afterFirstFrameShown = std::move(step); }

private:
    Scene& _scene;
    InputQueue& _input;
    PointerDispatcher _pointers;
    PhysicsSystem _physics;
    Renderer* _renderer = nullptr;
    bool _reloadRequested = false;
    bool _frameShown = false;
    std::function<void()> _afterFirstFrameShown;
    std::unique_ptr<RenderSystem> _renderSystem;
    // The application starts with focus; the first frame tells the scene so, whatever the backend.
    bool _launchFocusTold = false;
};

}  // namespace Engine
