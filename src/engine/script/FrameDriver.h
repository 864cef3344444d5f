#pragma once

namespace Engine {

/// Drives a run from outside, between frames, through the same input path as a player: an input
/// script, or a bot that plays. A backend asks it before each frame whether to go on.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    /// Does what must happen before the next frame (queues input, prints); false ends the run.
    virtual bool BeforeFrame() = 0;
};

}  // namespace Engine
