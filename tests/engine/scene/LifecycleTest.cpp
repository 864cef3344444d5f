/*
 * Checks when the hooks of a component run as its object is created, activated, moved or switched
 * off. Two conditions decide: the object must be active together with all its parents, and the
 * component itself must be enabled. Create needs only the first and runs once, Enable and Disable
 * follow changes of both together, and Start waits for a frame. Each test changes the scene and
 * reads the log of the probes with Take(), which also empties it for the next comparison.
 */
#include <gtest/gtest.h>

#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

class Lifecycle : public SceneTest {
protected:
    /// An inactive root with probes "A" and "B", so a test can set them up before any hook runs.
    GameObject* InactivePair() {
        GameObject* object = scene().CreateObject("Pair");
        // Must come before the components are added. On an active object Create and Enable would
        // run inside AddComponent, before the labels are set.
        object->SetActive(false);
        a = object->AddComponent<Probe>();
        a->label = "A";
        b = object->AddComponent<Probe>();
        b->label = "B";
        return object;
    }

    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(Lifecycle, CreationThenEnableRunComponentByComponentOnOneObject) {
    GameObject* object = InactivePair();
    EXPECT_EQ(HookLog::Take(), Log{}) << "nothing runs before the object is active";
    object->SetActive(true);
    // A is created and enabled before B is created, so an Enable hook cannot count on later
    // components of its object having run theirs.
    EXPECT_EQ(HookLog::Take(), (Log{"A:Create", "A:Enable", "B:Create", "B:Enable"}));
}

TEST_F(Lifecycle, ComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnce) {
    ProbeRoot("Live");
    EXPECT_EQ(HookLog::Take(), (Log{"Live:Create", "Live:Enable"}));
}

TEST_F(Lifecycle, CreationWaitsForTheFirstActivationInTheHierarchy) {
    GameObject* parent = scene().CreateObject("Parent");
    parent->SetActive(false);
    ProbeChild(*parent, "Child");
    GameObject* own = parent->CreateChild("OwnOff");
    // OwnOff is now held back twice, by its parent and by its own flag. Activating the parent
    // lifts only the first.
    own->SetActive(false);
    own->AddComponent<Probe>();
    EXPECT_EQ(HookLog::Take(), Log{});
    parent->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"Child:Create", "Child:Enable"}))
        << "a child inactive itself stays asleep";
    own->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"OwnOff:Create", "OwnOff:Enable"}));
}

TEST_F(Lifecycle, DeactivatingDisablesAndReactivatingEnablesWithoutCreatingOrDestroying) {
    Probe* parent = ProbeRoot("Parent");
    ProbeChild(parent->Owner(), "Child");
    HookLog::Take();
    parent->Owner().SetActive(false);
    // Disabling goes from parent to child just as enabling does, not in the reverse order.
    EXPECT_EQ(HookLog::Take(), (Log{"Parent:Disable", "Child:Disable"}));
    parent->Owner().SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"Parent:Enable", "Child:Enable"}));
}

TEST_F(Lifecycle, ParentToggleLeavesAChildThatIsInactiveItself) {
    Probe* parent = ProbeRoot("Parent");
    Probe* child = ProbeChild(parent->Owner(), "Child");
    child->Owner().SetActive(false);
    HookLog::Take();
    parent->Owner().SetActive(false);
    parent->Owner().SetActive(true);
    // Child was already disabled when the parent went off, so neither switch changes anything for
    // it and it logs nothing.
    EXPECT_EQ(HookLog::Take(), (Log{"Parent:Disable", "Parent:Enable"}));
    EXPECT_FALSE(child->IsActiveAndEnabled());
}

TEST_F(Lifecycle, MovingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject* off = scene().CreateObject("Off");
    off->SetActive(false);
    Probe* mover = ProbeRoot("Mover");
    HookLog::Take();
    mover->Owner().SetParent(off);
    EXPECT_EQ(HookLog::Take(), (Log{"Mover:Disable"}));
    // A null parent makes Mover a root again. Its own active flag was never changed, so it is
    // active once more at once.
    mover->Owner().SetParent(nullptr);
    EXPECT_EQ(HookLog::Take(), (Log{"Mover:Enable"}));
}

TEST_F(Lifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    ProbeRoot("P");
    HookLog::Take();
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"P:Start", "P:Update"}));
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"P:Update"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    GameObject* object = InactivePair();
    // A is disabled before the object has ever been active. Activation still runs its Create,
    // while Enable and Start wait until it is enabled.
    a->SetEnabled(false);
    object->SetActive(true);
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"A:Create", "B:Create", "B:Enable", "B:Start", "B:Update"}));
    a->SetEnabled(true);
    EXPECT_EQ(HookLog::Take(), (Log{"A:Enable"}));
    frames.Step();
    // A's late Start comes before the updates, and B, which started a frame earlier, does not
    // start again.
    EXPECT_EQ(HookLog::Take(), (Log{"A:Start", "A:Update", "B:Update"}));
}

TEST_F(Lifecycle, ReenabledComponentDoesNotStartAgain) {
    Probe* p = ProbeRoot("P");
    frames.Step();
    p->SetEnabled(false);
    frames.Step();
    p->SetEnabled(true);
    frames.Step();
    EXPECT_EQ(HookLog::Take(),
              (Log{"P:Create", "P:Enable", "P:Start", "P:Update", "P:Disable", "P:Enable", "P:Update"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAnUpdateStartsNextFrame) {
    Probe* adder = ProbeRoot("Adder");
    GameObject* host = scene().CreateObject("Host");
    // Host lies after Adder in the tree, so the running updates have yet to pass its place. The
    // new probe is created and enabled at once, but gets neither Start nor Update before the next
    // frame.
    adder->Once("Update", [host](Probe&) { host->AddComponent<Probe>(); });
    HookLog::Take();
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"Adder:Start", "Adder:Update", "Host:Create", "Host:Enable"}));
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"Host:Start", "Adder:Update", "Host:Update"}));
}

TEST_F(Lifecycle, CreationHookThatDeactivatesItsObjectHoldsBackTheEnableHooks) {
    GameObject* object = InactivePair();
    // Switches the object off in the middle of its activation, after A's Create. A's Enable and
    // both of B's hooks are put off, and the second activation continues from there without
    // creating A again.
    a->Once("Create", [](Probe& self) { self.Owner().SetActive(false); });
    object->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"A:Create"}));
    EXPECT_FALSE(object->ActiveInHierarchy());
    object->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"A:Enable", "B:Create", "B:Enable"}));
}

TEST_F(Lifecycle, SetEnabledTogglesTheEnableHooksOnlyWhileActive) {
    Probe* p = ProbeRoot("P");
    HookLog::Take();
    struct Case {
        bool objectActive;
        bool enable;
        Log expected;
    };
    // Steps in sequence: each starts from the state the previous one left.
    const Case cases[] = {
        {true, false, {"P:Disable"}},  // disabling
        {true, false, {}},             // disabling again
        {true, true, {"P:Enable"}},    // enabling
        {true, true, {}},              // enabling again
        {false, false, {}},            // disabling on an inactive object
        {false, true, {}},             // enabling on an inactive object
    };
    for (const Case& c : cases) {
        p->Owner().SetActive(c.objectActive);
        // SetActive can run hooks too, so the log is emptied between the two calls. In the fifth
        // case, switching the object off logs P:Disable, which must not be counted as the work of
        // SetEnabled.
        HookLog::Take();
        p->SetEnabled(c.enable);
        EXPECT_EQ(HookLog::Take(), c.expected) << "active " << c.objectActive << ", enable " << c.enable;
        EXPECT_EQ(p->Enabled(), c.enable);
        // The component keeps its own flag whatever the object does. After the last case Enabled()
        // is true, but IsActiveAndEnabled() is false because the object is inactive.
        EXPECT_EQ(p->IsActiveAndEnabled(), c.objectActive && c.enable);
    }
}

TEST_F(Lifecycle, DisabledWhileInactiveStaysQuietOnActivation) {
    Probe* p = ProbeRoot("P");
    p->Owner().SetActive(false);
    // Changes only the flag, as the Disable hook already ran when the object was deactivated. The
    // activation below respects the flag and runs nothing.
    p->SetEnabled(false);
    HookLog::Take();
    p->Owner().SetActive(true);
    EXPECT_EQ(HookLog::Take(), Log{});
}

TEST_F(Lifecycle, FocusChangeReachesActiveEnabledComponentsOnly) {
    ProbeRoot("On");
    ProbeRoot("Disabled")->SetEnabled(false);
    ProbeRoot("Inactive")->Owner().SetActive(false);
    // Switching the two probes off has logged their Disable hooks, which would otherwise stand
    // before the focus entries.
    HookLog::Take();
    scene().BroadcastFocus(false);
    scene().BroadcastFocus(true);
    EXPECT_EQ(HookLog::Take(), (Log{"On:Focus(false)", "On:Focus(true)"}));
}

}  // namespace
}  // namespace Engine::Testing
