#pragma once

#include "engine/core/Clock.h"

namespace Engine {

/// A clock that moves only when told to, for tests and scripted runs.
/// Frames move both ticks and wall time; wall jumps model the device's calendar being changed under
/// the game, which the monotonic ticks never see.
class VirtualClock : public Clock {
public:
    /// Starts at the real wall time now.
    VirtualClock();
    explicit VirtualClock(double wallStartSeconds) : _wallStart(wallStartSeconds) {}

    double WallTimeSeconds() const override { return _wallStart + _wallJumps + _elapsed; }
    int64_t TicksMs() const override;

    /// Lets `seconds` (>= 0) of running time pass.
    void AdvanceFrame(double seconds);
    /// Moves the wall time alone, either way.
    void AdvanceWall(double seconds) { _wallJumps += seconds; }

private:
    double _wallStart;
    double _wallJumps = 0;
    // Compensated sum, so that many short frames add up to their true total instead of drifting.
    double _elapsed = 0;
    double _elapsedError = 0;
};

}  // namespace Engine
