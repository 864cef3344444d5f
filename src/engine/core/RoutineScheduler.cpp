#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/HookErrors.h"
#include "engine/core/Object.h"

namespace Engine {

namespace {
// Frame steps are floats and do not add up exactly (50 steps of 0.02f fall short of 1 s); a wait this
// close to its end is over. Far shorter than any frame, so no wait ends a frame early.
constexpr double kSecondsTolerance = 1e-4;
}  // namespace

RoutineId RoutineScheduler::Start(ObjectId owner, RoutineStep step) {
    RoutineId id = ++_nextId;
    Routine routine{id, owner, std::move(step), Wait::NextFrame(), _frame};
    {
        // Listed while its first step runs, so a Stop or StopAll from inside that step reaches it.
        _starting.push_back(&routine);
        struct Unlist {
            std::vector<Routine*>& starting;
            ~Unlist() { starting.pop_back(); }
        } unlist{_starting};
        Advance(routine);
    }
    if (routine.wait.GetKind() == Wait::Kind::Done || routine.stopped)
        return id;
    (_resuming ? _started : _routines).push_back(std::move(routine));
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto* list : {&_routines, &_started})
        for (Routine& routine : *list)
            if (routine.id == id)
                routine.stopped = true;
    for (Routine* routine : _starting)
        if (routine->id == id)
            routine->stopped = true;
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto* list : {&_routines, &_started})
        for (Routine& routine : *list)
            if (routine.owner == owner)
                routine.stopped = true;
    for (Routine* routine : _starting)
        if (routine->owner == owner)
            routine->stopped = true;
}

size_t RoutineScheduler::Count() const {
    size_t count = 0;
    for (const auto* list : {&_routines, &_started})
        for (const Routine& routine : *list)
            if (!routine.stopped && Object::IsAlive(routine.owner))
                ++count;
    return count;
}

void RoutineScheduler::ResumeFrame(uint64_t frame, float deltaTime) {
    Resume(false, frame, deltaTime);
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t frame) {
    Resume(true, frame, 0);
}

void RoutineScheduler::Advance(Routine& routine) {
    // The step may stop this very routine (through Stop or StopAll), which marks the entry.
    Wait next = Wait::Done();
    CallGuarded(routine.owner, [&] { next = routine.step(); });
    routine.wait = std::move(next);
    routine.startedFrame = _frame;
}

void RoutineScheduler::Resume(bool endOfFrame, uint64_t frame, float deltaTime) {
    _frame = frame;
    _resuming = true;
    // Index loop: steps may start routines (they go to _started) but never reshape _routines.
    for (size_t i = 0; i < _routines.size(); ++i) {
        Routine& routine = _routines[i];
        if (routine.stopped || !Object::IsAlive(routine.owner)) {
            routine.stopped = true;
            continue;
        }
        bool due = false;
        switch (routine.wait.GetKind()) {
            case Wait::Kind::NextFrame:
                due = !endOfFrame && routine.startedFrame < frame;
                break;
            case Wait::Kind::EndOfFrame:
                due = endOfFrame;
                break;
            case Wait::Kind::Until:
                due = !endOfFrame && routine.startedFrame < frame && routine.wait.Condition()();
                break;
            case Wait::Kind::Seconds:
                if (!endOfFrame && routine.startedFrame < frame) {
                    routine.wait._seconds -= deltaTime;
                    due = routine.wait._seconds <= kSecondsTolerance;
                }
                break;
            case Wait::Kind::Done:
                routine.stopped = true;
                break;
        }
        if (!due)
            continue;
        // Moved out and back, not copied: the step keeps its progress in its captures.
        // A step that throws ends its routine: its progress is unknown.
        RoutineStep step = std::move(routine.step);
        Wait next = Wait::Done();
        CallGuarded(routine.owner, [&] { next = step(); });
        Routine& again = _routines[i];
        again.step = std::move(step);
        again.wait = std::move(next);
        again.startedFrame = frame;
        if (again.wait.GetKind() == Wait::Kind::Done)
            again.stopped = true;
    }
    _resuming = false;
    std::erase_if(_routines, [](const Routine& r) { return r.stopped; });
    for (Routine& routine : _started)
        if (!routine.stopped)
            _routines.push_back(std::move(routine));
    _started.clear();
}

}  // namespace Engine
