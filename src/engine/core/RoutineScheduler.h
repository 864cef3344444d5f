#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Wait.h"

namespace Engine {

using RoutineId = uint64_t;

/// Runs timed routines for their owners. A routine whose owner is destroyed is dropped before its
/// next step. Routines started while the scheduler resumes others wait at least until the next pass.
/// A step that throws is reported and ends its routine; the others go on.
class RoutineScheduler {
public:
    /// Runs the first step at once, as the caller expects, and keeps the routine if it waits.
    RoutineId Start(ObjectId owner, RoutineStep step);
    void Stop(RoutineId id);
    void StopAll(ObjectId owner);
    size_t Count() const;

    /// Called when a frame begins, so routines started in it know which frame that is.
    void BeginFrame(uint64_t frame) { _frame = frame; }
    /// The frame phase: routines waiting a frame, a condition or game time (`deltaTime` passed since the last
    /// call).
    void ResumeFrame(uint64_t frame, float deltaTime);
    /// The end-of-frame phase, after rendering.
    void ResumeEndOfFrame(uint64_t frame);

private:
    struct Routine {
        RoutineId id;
        ObjectId owner;
        RoutineStep step;
        Wait wait;
        uint64_t startedFrame;  // a wait begun in this frame does not end in it
        bool stopped = false;
    };

    void Advance(Routine& routine);
    void Resume(bool endOfFrame, uint64_t frame, float deltaTime);

    std::vector<Routine> _routines;
    std::vector<Routine> _started;    // started during a resume pass; joined after it
    std::vector<Routine*> _starting;  // running their first step inside Start, innermost last
    bool _resuming = false;
    uint64_t _frame = 0;
    RoutineId _nextId = 0;
};

}  // namespace Engine
