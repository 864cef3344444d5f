#pragma once

#include <functional>

namespace Engine {

/// What a timed routine waits for before its step function is called again.
class Wait {
public:
    enum class Kind { NextFrame, EndOfFrame, Until, Seconds, Done };

    /// Resume in the next frame, after the per-frame hooks.
    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    /// Resume after this frame has been rendered.
    static Wait EndOfFrame() { return Wait(Kind::EndOfFrame); }
    /// Resume in the first frame (from the next one on) in which `condition` holds.
    static Wait Until(std::function<bool()> condition) {
        Wait wait(Kind::Until);
        wait._condition = std::move(condition);
        return wait;
    }
    /// Resume once this much game time has passed; a time scale of 0 holds it.
    static Wait Seconds(float seconds) {
        Wait wait(Kind::Seconds);
        wait._seconds = seconds;
        return wait;
    }
    /// The routine has finished.
    static Wait Done() { return Wait(Kind::Done); }

    Kind GetKind() const { return _kind; }
    const std::function<bool()>& Condition() const { return _condition; }
    float SecondsLeft() const { return static_cast<float>(_seconds); }

private:
    explicit Wait(Kind kind) : _kind(kind) {}
    friend class RoutineScheduler;

    Kind _kind;
    std::function<bool()> _condition;
    double _seconds = 0;  // double, so thousands of frame steps taken off it stay exact enough
};

/// A timed routine is a step function called again each time its wait is over; it keeps its own
/// progress in what it captures and returns `Wait::Done()` when finished.
using RoutineStep = std::function<Wait()>;

}  // namespace Engine
