#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace Engine {

/// Real time: the system's calendar clock for wall time, a monotonic clock for ticks.
class SystemClock : public Clock {
public:
    SystemClock() : _start(std::chrono::steady_clock::now()) {}

    double WallTimeSeconds() const override { return UtcNowSeconds(); }
    int64_t TicksMs() const override;

    /// The real wall time now, whatever clock is current.
    static double UtcNowSeconds();

private:
    std::chrono::steady_clock::time_point _start;
};

}  // namespace Engine
