#pragma once

#include <cstdint>

namespace Engine {

/// Game time as the frame loop advances it. Scaled values follow the time scale (0 pauses the game,
/// 2 runs it twice as fast); unscaled values follow real frames, for things that must run while paused.
/// A facade over the current engine context, which starts with no frames, zero times and scale 1.
class Time {
public:
    Time() = delete;

    /// This frame's length in game time: the unscaled delta times the scale in force when it began.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Sum of every frame's scaled delta.
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    /// Takes effect from the next frame; negative scales are rejected.
    static void SetTimeScale(float scale);
    /// Frames begun since the start.
    static uint64_t FrameCount();

    /// Starts a frame that lasted `unscaledDelta` (>= 0) real seconds.
    static void BeginFrame(float unscaledDelta);
};

}  // namespace Engine
