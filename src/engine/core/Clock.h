#pragma once

#include <cstdint>

namespace Engine {

/// The source of real time for the process. Code asks `Clock::Current()` instead of the system so that
/// tests and scripted runs can substitute a clock they drive themselves.
class Clock {
public:
    Clock() = default;
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// Seconds since 1970-01-01 00:00 UTC.
    virtual double WallTimeSeconds() const = 0;
    /// Whole milliseconds since this clock started; never goes back.
    virtual int64_t TicksMs() const = 0;

    /// The clock in use: a system clock unless one was set.
    static Clock& Current();
    /// Makes `clock` current without taking ownership; nullptr goes back to the system clock.
    static void SetCurrent(Clock* clock);
};

}  // namespace Engine
