/*
 * Checks what happens when a listener or a routine step throws: the error becomes a reported line
 * and the other listeners and routines carry on. The line says whether the failing code was a free
 * listener or belonged to a living or a destroyed object. FatalError is different and leaves
 * Raise.
 */
#include "engine/core/HookErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "support/ErrorOf.h"

namespace Engine {
namespace {

using Lines = std::vector<std::string>;

struct Owner final : Object {
    void OnValue(int) {
        // Calling the member directly would destroy the function while it is still running.
        std::function<void()> run = then;  // it may destroy this owner
        run();
    }
    std::function<void()> then;
};

TEST(HookErrors, AListenerThatThrowsIsReportedAndTheRestOfTheRaiseRuns) {
    struct Case {
        const char* what;
        bool bound;
        std::function<void()> fail;
        std::string error;
    };
    // A thrown int is no std::exception and carries no text, hence "unknown exception".
    const Case cases[] = {
        {"free, standard exception", false, [] { throw std::runtime_error("boom"); },
         "Error in a free listener: boom"},
        {"free, anything else", false, [] { throw 42; }, "Error in a free listener: unknown exception"},
        {"bound to an object", true, [] { throw std::logic_error("bad state"); },
         "Error in an engine object: bad state"},
    };
    for (const Case& c : cases) {
        Lines calls;
        Event<int> event;
        Owner owner;
        owner.then = c.fail;
        event.Add([&calls](int value) { calls.push_back("before:" + std::to_string(value)); });
        // A bound case goes through the owner's method, so the report can name an object; a free
        // one has no owner.
        if (c.bound)
            event.Add(&owner, &Owner::OnValue);
        else
            event.Add([&c](int) { c.fail(); });
        event.Add([&calls](int value) { calls.push_back("after:" + std::to_string(value)); });
        EXPECT_EQ(::Testing::ErrorLinesOf([&] { event.Raise(3); }), Lines{c.error}) << c.what;
        EXPECT_EQ(calls, (Lines{"before:3", "after:3"})) << c.what;
    }
}

TEST(HookErrors, AListenerThatDestroysItsOwnerAndThrowsIsStillReported) {
    Event<int> event;
    auto owner = std::make_unique<Owner>();
    owner->then = [&owner] {
        // The owner is gone before the throw, so the report cannot rely on reaching the object.
        owner.reset();
        throw std::runtime_error("gone");
    };
    event.Add(owner.get(), &Owner::OnValue);
    EXPECT_EQ(::Testing::ErrorLinesOf([&] { event.Raise(1); }), Lines{"Error in a destroyed object: gone"});
}

TEST(HookErrors, AnErrorThatEndsTheRunPassesTheBoundary) {
    Event<> event;
    event.Add([] { throw FatalError("resources/broken.json: cannot be read"); });
    EXPECT_THROW(event.Raise(), FatalError);
}

TEST(HookErrors, ARoutineStepThatThrowsEndsThatRoutineAloneAndIsReported) {
    RoutineScheduler scheduler;
    Owner owner;
    Lines calls;
    auto logged = [&calls](std::string name, int throwAt) {
        return [&calls, name, throwAt, step = 0]() mutable {
            // The step is logged before it may throw, so failing steps appear in calls too. A
            // throwAt of -1 matches no step.
            calls.push_back(name + "#" + std::to_string(step));
            if (step++ == throwAt)
                throw std::runtime_error(name + " failed");
            return Wait::NextFrame();
        };
    };
    Lines errors = ::Testing::ErrorLinesOf([&] {
        // The first step runs inside Start, so this routine fails there, and Start must still
        // return for the others to begin.
        scheduler.Start(owner.Id(), logged("first", 0));
        scheduler.Start(owner.Id(), logged("second", 1));
        scheduler.Start(owner.Id(), logged("third", -1));
        for (uint64_t frame = 1; frame <= 2; ++frame) {
            scheduler.BeginFrame(frame);
            scheduler.ResumeFrame(frame, 1.0f / 60);
            scheduler.ResumeEndOfFrame(frame);
        }
    });
    EXPECT_EQ(errors,
              (Lines{"Error in an engine object: first failed", "Error in an engine object: second failed"}));
    // Frame 1 runs second#1, which throws, and third#1; frame 2 has only third#2 left, and that
    // routine is the one still counted.
    EXPECT_EQ(calls, (Lines{"first#0", "second#0", "third#0", "second#1", "third#1", "third#2"}));
    EXPECT_EQ(scheduler.Count(), 1u);
}

}  // namespace
}  // namespace Engine
