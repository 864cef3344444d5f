/*
 * Fixes the order of hooks and routines within a frame by stepping frames over probes that write
 * to a shared log. Take() returns the log and empties it, so a call before a step drops what
 * building the scene has logged.
 */
#include <gtest/gtest.h>

#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

using FrameOrder = SceneTest;

TEST_F(FrameOrder, UpdatesRunDepthFirstParentsBeforeChildrenSiblingsInOrder) {
    GameObject* first = &ProbeRoot("First")->Owner();
    Probe* child = ProbeChild(*first, "Child");
    ProbeChild(child->Owner(), "Grandchild");
    ProbeChild(*first, "Sibling");
    Probe* second = ProbeRoot("Second");
    second->Owner().AddComponent<Probe>()->label = "Second+";
    // The first frame runs the Start hooks, and Take() drops them, so the second shows updates
    // alone.
    frames.Step();
    HookLog::Take();
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"First:Update", "Child:Update", "Grandchild:Update", "Sibling:Update",
                                    "Second:Update", "Second+:Update"}));
}

TEST_F(FrameOrder, StartsThenUpdatesThenFrameRoutinesThenEndOfFrameRoutinesThenDestroys) {
    Probe* doomed = ProbeRoot("Doomed");
    Probe* actor = ProbeRoot("Actor");
    ProbeRoot("Later");
    // Runs inside Actor's first Update, so step 0 of both routines is logged before Later's
    // update. "end" resumes once all updates are done. Destroy only requests the removal: Doomed's
    // last hooks close the frame.
    actor->Once("Update", [doomed](Probe& self) {
        self.StartLoggedRoutine("next",
                                [](int step) { return step == 0 ? Wait::NextFrame() : Wait::Done(); });
        self.StartLoggedRoutine("end",
                                [](int step) { return step == 0 ? Wait::EndOfFrame() : Wait::Done(); });
        Destroy(&doomed->Owner());
    });
    HookLog::Take();
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"Doomed:Start", "Actor:Start", "Later:Start", "Doomed:Update",
                                    "Actor:Update", "Actor:next#0", "Actor:end#0", "Later:Update",
                                    "Actor:end#1", "Doomed:Disable", "Doomed:Destroy"}));
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"Actor:Update", "Later:Update", "Actor:next#1"}))
        << "a routine waiting a frame resumes after every update of the next frame";
}

}  // namespace
}  // namespace Engine::Testing
