#pragma once

#include <cstdint>

namespace Engine {

/// The source of real time for the process. Code asks `Clock::Current()` instead of the system so that
/// tests and scripted runs can substitute a clock they drive themselves.
class Clock {
public:
    Clock() = default;
    /// Stops being any engine context's clock.
    virtual ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// Seconds since 1970-01-01 00:00 UTC.
    virtual double WallTimeSeconds() const = 0;
    /// Whole milliseconds since this clock started; never goes back.
    virtual int64_t TicksMs() const = 0;

    /// The current engine context's clock: the system's unless the context was given one.
    static Clock& Current();
};

}  // namespace Engine
