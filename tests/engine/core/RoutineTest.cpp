/*
 * Checks a scheduler that runs routines as step functions, each step returning a Wait that says
 * when the next one runs or that the routine is done. The first step runs inside Start, later ones
 * inside ResumeFrame or ResumeEndOfFrame. The fixture makes the calls of each frame in a fixed
 * order and logs every step as name#step@frame:phase, so the tests pin both how often and where a
 * routine runs. A routine belongs to an owner's id and ends with that owner.
 */
#include "engine/core/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
namespace {

using Log = std::vector<std::string>;

struct Owner final : Object {};

/// Drives a scheduler through frames the way the frame loop does (the update phase sits between
/// BeginFrame and ResumeFrame) and names the phase the routines run in.
class RoutineTest : public ::testing::Test {
protected:
    /// Runs frames up to and including `last`; `duringUpdate` runs in each frame's update phase.
    void RunUntilFrame(uint64_t last, float deltaTime = 1.0f / 60) {
        // The frame number carries over between calls: after RunUntilFrame(1), RunUntilFrame(8)
        // runs frames 2 to 8. Frame 0 stands for the time before any frame.
        while (frame < last) {
            ++frame;
            scheduler.BeginFrame(frame);
            // Set before the calls it describes, because steps read it through Where() while they
            // run.
            phase = "update";
            if (duringUpdate) {
                std::function<void()> run = duringUpdate;  // it may clear itself
                run();
            }
            phase = "frame";
            scheduler.ResumeFrame(frame, deltaTime);
            phase = "end";
            scheduler.ResumeEndOfFrame(frame);
            phase = "between";
        }
    }
    /// A fresh scheduler and log, for the next case of a table.
    void Restart() {
        // Drops routines left from the last case. The update hook is not reset here, so a case
        // that sets it must clear it.
        scheduler = RoutineScheduler();
        log.clear();
        frame = 0;
        phase = "between";
    }
    std::string Where() const { return std::to_string(frame) + ":" + phase; }

    /// A routine that logs where each step runs and waits as `next` says after the given step.
    RoutineId StartLogged(std::string name, std::function<Wait(int step)> next, Object* by = nullptr) {
        // The step counter lives inside the stored callable, so it keeps counting from one resume
        // to the next and starts at 0 for each routine.
        return scheduler.Start((by ? by : &owner)->Id(), [this, name, next, step = 0]() mutable {
            // Logged before next runs, so a routine started inside this step appears after it in
            // the log.
            log.push_back(name + "#" + std::to_string(step) + "@" + Where());
            return next(step++);
        });
    }

    RoutineScheduler scheduler;
    Owner owner;
    Log log;
    uint64_t frame = 0;
    std::string phase = "between";
    std::function<void()> duringUpdate;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    StartLogged("r", [](int) { return Wait::Done(); });
    EXPECT_EQ(log, (Log{"r#0@0:between"}));
    EXPECT_EQ(scheduler.Count(), 0u) << "a routine done at its first step is not kept";
}

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    struct Case {
        const char* what;
        std::function<Wait()> wait;
        std::string resumedAt;
    };
    // All start in the update phase of frame 2, whose own ResumeFrame is still to come but does
    // not count for them. Half a second in steps of 0.25 is therefore used up by frames 3 and 4.
    const Case cases[] = {
        {"next frame", [] { return Wait::NextFrame(); }, "3:frame"},
        {"end of frame", [] { return Wait::EndOfFrame(); }, "2:end"},
        {"a condition already true waits a frame", [] { return Wait::Until([] { return true; }); },
         "3:frame"},
        {"a condition", [this] { return Wait::Until([this] { return frame >= 5; }); }, "5:frame"},
        {"no time at all", [] { return Wait::Seconds(0); }, "3:frame"},
        {"game time", [] { return Wait::Seconds(0.5f); }, "4:frame"},
    };
    for (const Case& c : cases) {
        Restart();
        RunUntilFrame(1, 0.25f);
        // Started from the update phase of frame 2, as a component would.
        duringUpdate = [&] {
            StartLogged("r", [&](int step) { return step == 0 ? c.wait() : Wait::Done(); });
            // Without this, each later frame would start another routine.
            duringUpdate = nullptr;
        };
        RunUntilFrame(8, 0.25f);
        EXPECT_EQ(log, (Log{"r#0@2:update", "r#1@" + c.resumedAt})) << c.what;
    }
}

TEST_F(RoutineTest, GameTimeWaitsAddUpFrameSteps) {
    struct Case {
        float seconds;
        int framesPerSecond;
    };
    // Float steps do not add up exactly (50 steps of 0.02f fall short of 1), yet the wait is over.
    const Case cases[] = {{1, 60}, {2, 60}, {1, 50}, {0.5f, 30}, {2, 30}, {0.3f, 10}, {3, 10}};
    for (const Case& c : cases) {
        Restart();
        // Started before frame 1, so that frame's time counts in full: 1 second at 60 frames a
        // second ends in frame 60.
        StartLogged("r", [&](int step) { return step == 0 ? Wait::Seconds(c.seconds) : Wait::Done(); });
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.3 s at 10 frames a
        // second gives 3.5, so frame 3.
        auto expected = static_cast<uint64_t>(c.seconds * c.framesPerSecond + 0.5f);
        // Two frames more than needed, so a routine up to two frames late shows its wrong frame in
        // the log.
        RunUntilFrame(expected + 2, 1.0f / c.framesPerSecond);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], "r#1@" + std::to_string(expected) + ":frame")
            << c.seconds << " s at " << c.framesPerSecond << " frames a second";
    }
}

TEST_F(RoutineTest, GameTimeWaitHoldsWhileTimeIsStopped) {
    StartLogged("r", [](int step) { return step == 0 ? Wait::Seconds(0.1f) : Wait::Done(); });
    // A hundred frames with no time passing must neither finish the wait nor drop the routine.
    RunUntilFrame(100, 0);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(scheduler.Count(), 1u);
    RunUntilFrame(101, 0.1f);
    EXPECT_EQ(log.back(), "r#1@101:frame");
}

TEST_F(RoutineTest, StepKeepsItsProgressBetweenResumes) {
    StartLogged("r", [](int step) { return step < 3 ? Wait::NextFrame() : Wait::Done(); });
    // Steps 1 to 3 use frames 1 to 3; the last two frames show that nothing runs after Done.
    RunUntilFrame(5);
    EXPECT_EQ(log, (Log{"r#0@0:between", "r#1@1:frame", "r#2@2:frame", "r#3@3:frame"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    RoutineId stopped = StartLogged("stopped", [](int) { return Wait::NextFrame(); });
    StartLogged("kept", [](int step) { return step == 0 ? Wait::NextFrame() : Wait::Done(); });
    scheduler.Stop(stopped);
    EXPECT_EQ(scheduler.Count(), 1u);
    RunUntilFrame(3);
    EXPECT_EQ(log, (Log{"stopped#0@0:between", "kept#0@0:between", "kept#1@1:frame"}));
}

TEST_F(RoutineTest, RoutineStoppingItselfInALaterStepEndsThere) {
    // Declared ahead and captured by reference, because Start returns the id only after step 0 has
    // run. By step 2 it is set.
    RoutineId id = 0;
    id = StartLogged("r", [&](int step) {
        if (step == 2)
            scheduler.Stop(id);
        // Still returned after Stop, and must not bring the routine back.
        return Wait::NextFrame();
    });
    RunUntilFrame(5);
    EXPECT_EQ(log, (Log{"r#0@0:between", "r#1@1:frame", "r#2@2:frame"}));
}

TEST_F(RoutineTest, StopAllTakesOnlyThatOwnersRoutines) {
    Owner other;
    StartLogged("mine", [](int) { return Wait::NextFrame(); });
    StartLogged("mine too", [](int) { return Wait::EndOfFrame(); });
    StartLogged(
        "other", [](int step) { return step == 0 ? Wait::NextFrame() : Wait::Done(); }, &other);
    // The two stopped routines wait for different phases, so both kinds of wait must be searched.
    scheduler.StopAll(owner.Id());
    RunUntilFrame(2);
    EXPECT_EQ(log, (Log{"mine#0@0:between", "mine too#0@0:between", "other#0@0:between", "other#1@1:frame"}));
}

TEST_F(RoutineTest, StopAllInsideAFirstStepStopsThatRoutineToo) {
    StartLogged("r", [this](int) {
        // Runs while Start is still busy with this routine, before its first Wait is known; the
        // NextFrame returned next must not get it stored.
        scheduler.StopAll(owner.Id());
        return Wait::NextFrame();
    });
    EXPECT_EQ(scheduler.Count(), 0u);
    RunUntilFrame(2);
    EXPECT_EQ(log, (Log{"r#0@0:between"}));
}

TEST_F(RoutineTest, RoutineStartedInsideAStepRunsAtOnceAndWaitsFromThere) {
    struct Case {
        const char* what;
        Wait (*wait)();
        std::string resumedAt;
    };
    // The inner routine starts during frame 1's ResumeFrame. Its NextFrame must not be met by that
    // same pass, while EndOfFrame is still ahead in the frame.
    const Case cases[] = {
        {"next frame", &Wait::NextFrame, "2:frame"},
        {"end of the same frame", &Wait::EndOfFrame, "1:end"},
    };
    for (const Case& c : cases) {
        Restart();
        StartLogged("outer", [&](int step) {
            if (step == 1)
                StartLogged("inner", [&](int inner) { return inner == 0 ? c.wait() : Wait::Done(); });
            return step == 0 ? Wait::NextFrame() : Wait::Done();
        });
        // Going on past the expected frame would reveal a routine that ran again after Done.
        RunUntilFrame(4);
        EXPECT_EQ(log,
                  (Log{"outer#0@0:between", "outer#1@1:frame", "inner#0@1:frame", "inner#1@" + c.resumedAt}))
            << c.what;
    }
}

TEST_F(RoutineTest, RoutineOfADestroyedOwnerIsDropped) {
    auto mortal = std::make_unique<Owner>();
    StartLogged(
        "r", [](int) { return Wait::NextFrame(); }, mortal.get());
    EXPECT_EQ(scheduler.Count(), 1u);
    mortal.reset();
    // No frame has run since the owner died, so the count must notice the death by itself.
    EXPECT_EQ(scheduler.Count(), 0u);
    RunUntilFrame(3);
    EXPECT_EQ(log, (Log{"r#0@0:between"}));
}

}  // namespace
}  // namespace Engine
