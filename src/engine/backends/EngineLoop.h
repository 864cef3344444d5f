#pragma once

#include "engine/core/Event.h"
#include "engine/input/InputQueue.h"

namespace Engine {

class Scene;

/// One frame of the engine, in the order every component relies on:
///
///   1. read input (the queued events) and announce focus changes
///   2. user-interface events (press, click, drag)            onUserInterface
///   3. pending before-first-frame hooks
///   4. per-frame hooks in scene order
///   5. timed routines that wait a frame, a condition or game time
///   6. animation state machines advance and raise callbacks  onAnimate
///   7. render                                                onRender
///   8. timed routines that wait for the end of the frame
///   9. deferred destroys
///
/// Game time advances by the frame delta times the time scale. Backends decide the delta and fill
/// the input queue; the layers that draw, animate or dispatch to widgets join through the events.
class EngineLoop {
public:
    EngineLoop(Scene& scene, InputQueue& input);

    void RunFrame(float unscaledDelta);

    InputQueue& Input() { return _input; }
    Scene& GetScene() { return _scene; }

    Event<> onUserInterface;
    Event<> onAnimate;
    Event<> onRender;

private:
    Scene& _scene;
    InputQueue& _input;
};

}  // namespace Engine
