/*
 * Checks how objects and components leave the scene and which hooks, listeners and routines still
 * run on the way. Destroy only marks its target, which goes at the end of the frame or at
 * FlushDestroys(), while DestroyImmediate finishes within the call. Probes and the small
 * components below write their hooks to the shared HookLog. Tests usually call HookLog::Take()
 * after the setup to drop its entries, then act and compare what was logged since. Ref handles
 * show whether a target is still alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

/// A component that owns an event, as a button owns its click.
class Emitter : public Component {
    ENGINE_COMPONENT(Emitter)
public:
    Event<int> ping;
};

/// A component that listens with a bound method and logs "Name:ping N".
class Listener : public Component {
    ENGINE_COMPONENT(Listener)
public:
    // The component never unsubscribes, neither here nor in a destruction hook. The tests rely on
    // the event itself passing over listeners that have been destroyed.
    void Listen(Emitter& emitter) { emitter.ping.Add(this, &Listener::OnPing); }
    void OnPing(int value) {
        HookLog::Add(Name() + ":ping " + std::to_string(value));
        if (then) {
            std::function<void()> run = then;  // it may destroy this listener
            run();
        }
    }
    std::function<void()> then;  // runs inside OnPing
};

/// Destroys itself at once in its creation hook.
class SelfDestroying : public Component {
    ENGINE_COMPONENT(SelfDestroying)
protected:
    void OnCreate() override { DestroyImmediate(this); }
    // Leaves a trace if enabling still goes ahead after OnCreate has destroyed the component; the
    // test that uses it expects an empty log.
    void OnEnable() override { HookLog::Add("enabled after destruction"); }
};

/// Raises `ping` from its disable or destruction hook, as a component announcing its end would, and
/// listens to it itself with a bound method.
class Announcer : public Component {
    ENGINE_COMPONENT(Announcer)
public:
    void OnPing(int) { HookLog::Add(Name() + ":" + label + " heard"); }
    Event<int> ping;
    std::string label;
    std::string raiseIn;  // "Disable" or "Destroy"

protected:
    void OnDisable() override { Announce("Disable"); }
    void OnDestroy() override { Announce("Destroy"); }

private:
    // The hook is logged before the event is raised, so a "heard" entry always follows the entry
    // of the hook that caused it.
    void Announce(const std::string& hook) {
        HookLog::Add(Name() + ":" + label + " " + hook);
        if (raiseIn == hook)
            ping.Raise(1);
    }
};

class Destruction : public SceneTest {
protected:
    // An entry that is not in the log gives log.size(), so it counts as later than any entry that
    // is present. Comparisons that must also prove presence need a check of the size or the count
    // beside them.
    static size_t IndexOf(const Log& log, const std::string& entry) {
        return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }
};

TEST_F(Destruction, DestroyLeavesTheObjectInTheTreeUntilTheEndOfTheFrame) {
    GameObject* parent = scene().CreateObject("Parent");
    Probe* doomed = ProbeChild(*parent, "Doomed");
    GameObject* object = &doomed->Owner();
    Ref<GameObject> handle = object;
    HookLog::Take();
    Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(object->IsDestroyPending());
    EXPECT_EQ(object->Parent(), parent);
    EXPECT_EQ(parent->ChildCount(), 1u);
    EXPECT_EQ(scene().Find("Parent/Doomed"), object);
    EXPECT_EQ(parent->Find("Doomed"), object);
    EXPECT_EQ(scene().FindObjectOfType<Probe>(), doomed);
    EXPECT_TRUE(object->ActiveInHierarchy());
    EXPECT_EQ(HookLog::Take(), Log{});
    // The doomed object still takes part in this frame: its probe gets Start and Update first, and
    // only then Disable and Destroy.
    frames.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(scene().Find("Parent/Doomed"), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(HookLog::Take(), (Log{"Doomed:Start", "Doomed:Update", "Doomed:Disable", "Doomed:Destroy"}));
}

TEST_F(Destruction, ObjectWaitingForTheEndOfTheFrameStillFollowsActivationUntilThen) {
    Probe* parent = ProbeRoot("Parent");
    GameObject* shelf = scene().CreateObject("Shelf");
    Probe* doomed = ProbeChild(parent->Owner(), "Doomed");
    HookLog::Take();
    Destroy(&doomed->Owner());
    parent->Owner().SetActive(false);
    parent->Owner().SetActive(true);
    // Both parents are active, so the move adds no hooks to the log. It also shows that the
    // pending destruction follows the object to its new parent, since the shelf is empty after the
    // flush.
    doomed->Owner().SetParent(shelf);
    EXPECT_EQ(HookLog::Take(), (Log{"Parent:Disable", "Doomed:Disable", "Parent:Enable", "Doomed:Enable"}));
    EXPECT_TRUE(doomed->IsActiveAndEnabled());
    EXPECT_EQ(scene().FindObjectsOfType<Probe>().size(), 2u);
    // Carries out the waiting destructions without running a frame, which is why no Start or
    // Update appears in the log below.
    scene().FlushDestroys();
    EXPECT_EQ(HookLog::Take(), (Log{"Doomed:Disable", "Doomed:Destroy"}));
    EXPECT_EQ(shelf->ChildCount(), 0u);
}

TEST_F(Destruction, HookReactivatingItsObjectDuringDestructionDoesNotBringItBack) {
    Probe* p = ProbeRoot("P");
    ProbeChild(p->Owner(), "Child");
    // The toggle runs in the middle of the destruction, when switching the object on again would
    // normally enable P and Child. Child must still log exactly one Disable and one Destroy.
    p->Once("Disable", [](Probe& self) {
        self.Owner().SetActive(false);
        self.Owner().SetActive(true);
    });
    HookLog::Take();
    DestroyImmediate(&p->Owner());
    Log log = HookLog::Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "P:Enable"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child:Enable"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child:Disable"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Child:Destroy"), 1);
    EXPECT_EQ(scene().RootCount(), 0u);
}

TEST_F(Destruction, DestroyImmediateTakesTheObjectAtOnce) {
    Probe* probe = ProbeRoot("Gone");
    Ref<Probe> handle = probe;
    HookLog::Take();
    DestroyImmediate(&probe->Owner());
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene().RootCount(), 0u);
    EXPECT_EQ(HookLog::Take(), (Log{"Gone:Disable", "Gone:Destroy"}));
}

TEST_F(Destruction, DestructionHooksFollowWhatRanBefore) {
    struct Case {
        const char* what;
        // A factory rather than an object, because each case runs twice, deferred and at once, and
        // each run uses up what it made.
        std::function<GameObject*()> make;
        Log expected;
    };
    // Two rules cover the table. Disable runs only if the probe was enabled and active at that
    // moment, and Destroy only if its creation hook ever ran. A probe deactivated earlier has
    // already had its Disable, so only Destroy is left; one that was never active logs nothing.
    const Case cases[] = {
        {"active and enabled", [this] { return &ProbeRoot("P")->Owner(); }, {"P:Disable", "P:Destroy"}},
        {"disabled on an active object",
         [this] {
             Probe* p = ProbeRoot("P");
             p->SetEnabled(false);
             return &p->Owner();
         },
         {"P:Destroy"}},
        {"deactivated after being active",
         [this] {
             Probe* p = ProbeRoot("P");
             p->Owner().SetActive(false);
             return &p->Owner();
         },
         {"P:Destroy"}},
        {"never active",
         [this] {
             GameObject* object = scene().CreateObject("P");
             object->SetActive(false);
             object->AddComponent<Probe>();
             return object;
         },
         {}},
        {"under a parent never active",
         [this] {
             GameObject* parent = scene().CreateObject("Parent");
             parent->SetActive(false);
             ProbeChild(*parent, "P");
             return parent;
         },
         {}},
    };
    for (bool immediately : {false, true}) {
        for (const Case& c : cases) {
            GameObject* object = c.make();
            HookLog::Take();
            if (immediately) {
                DestroyImmediate(object);
            } else {
                Destroy(object);
                scene().FlushDestroys();
            }
            EXPECT_EQ(HookLog::Take(), c.expected) << c.what << (immediately ? ", at once" : ", deferred");
            EXPECT_EQ(scene().RootCount(), 0u) << c.what;
        }
    }
}

TEST_F(Destruction, DestroyingAnObjectTakesItsChildrenWithTheirHooks) {
    Probe* parent = ProbeRoot("Parent");
    Probe* child = ProbeChild(parent->Owner(), "Child");
    ProbeChild(child->Owner(), "Grandchild");
    HookLog::Take();
    DestroyImmediate(&parent->Owner());
    Log log = HookLog::Take();
    // Three probes with two hooks each make six entries. Checking this first ensures that the
    // order comparisons below are not made with missing ones.
    ASSERT_EQ(log.size(), 6u);
    for (const char* name : {"Parent", "Child", "Grandchild"}) {
        std::string n = name;
        EXPECT_LT(IndexOf(log, n + ":Disable"), IndexOf(log, n + ":Destroy")) << name;
    }
    EXPECT_LT(IndexOf(log, "Parent:Disable"), IndexOf(log, "Child:Disable"));
}

TEST_F(Destruction, EveryDisableHookOfATreeRunsBeforeAnyDestructionHook) {
    Probe* parent = ProbeRoot("Parent");
    Probe* child = ProbeChild(parent->Owner(), "Child");
    // Starts as true so that the test fails if the child's hook never runs.
    bool childSawActiveParent = true;
    child->Once("Disable",
                [&](Probe& self) { childSawActiveParent = self.Owner().Parent()->ActiveInHierarchy(); });
    HookLog::Take();
    DestroyImmediate(&parent->Owner());
    Log log = HookLog::Take();
    EXPECT_LT(IndexOf(log, "Child:Disable"), IndexOf(log, "Parent:Destroy"));
    EXPECT_FALSE(childSawActiveParent) << "a dying tree is out of the hierarchy while its hooks run";
}

TEST_F(Destruction, ChildrenDestroyedAndAddedInTheSameFrameLeaveOnlyTheNewOnes) {
    GameObject* list = scene().CreateObject("List");
    ProbeChild(*list, "Old1");
    ProbeChild(*list, "Old2");
    frames.Step();
    HookLog::Take();
    // Counting up to ChildCount() works because Destroy leaves the children in the list. With
    // DestroyImmediate the list would shrink under the loop: after Old1 went, i would be 1 and the
    // count 1, and Old2 would survive.
    for (size_t i = 0; i < list->ChildCount(); ++i)
        Destroy(list->Child(i));
    ProbeChild(*list, "New1");
    ProbeChild(*list, "New2");
    EXPECT_EQ(list->ChildCount(), 4u) << "the old ones stay until the end of the frame";
    frames.Step();
    ASSERT_EQ(list->ChildCount(), 2u);
    EXPECT_EQ(list->Child(0)->Name(), "New1");
    EXPECT_EQ(list->Child(1)->Name(), "New2");
    EXPECT_TRUE(list->Child(0)->ActiveInHierarchy());
    frames.Step();
    // The new probes log Create and Enable when they are added. In the first frame only they get
    // Start, because the old ones had theirs earlier, and all four update before the old ones go.
    // The second frame updates just the new ones.
    EXPECT_EQ(HookLog::Take(),
              (Log{"New1:Create", "New1:Enable", "New2:Create", "New2:Enable", "New1:Start", "New2:Start",
                   "Old1:Update", "Old2:Update", "New1:Update", "New2:Update", "Old1:Disable", "Old1:Destroy",
                   "Old2:Disable", "Old2:Destroy", "New1:Update", "New2:Update"}));
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObjectAndItsOtherComponents) {
    Probe* first = ProbeRoot("P");
    Probe* second = first->Owner().AddComponent<Probe>();
    // Gives the second probe its own prefix in the log; otherwise both would log under the
    // object's name.
    second->label = "Second";
    HookLog::Take();
    Destroy(first);
    EXPECT_EQ(first->Owner().ComponentCount(), 2u);
    frames.Step();
    ASSERT_EQ(second->Owner().ComponentCount(), 1u);
    EXPECT_EQ(second->Owner().ComponentAt(0), second);
    EXPECT_EQ(HookLog::Take(),
              (Log{"P:Start", "Second:Start", "P:Update", "Second:Update", "P:Disable", "P:Destroy"}));
}

TEST_F(Destruction, DestroyingTwiceDestroysOnce) {
    Probe* p = ProbeRoot("P");
    HookLog::Take();
    Destroy(&p->Owner());
    Destroy(&p->Owner());
    Destroy(p);
    // The object dies here with its deferred requests still waiting, so the frame that follows has
    // to pass over them. It also dies before its first frame, and so no Start is logged.
    DestroyImmediate(&p->Owner());
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"P:Disable", "P:Destroy"}));
}

TEST_F(Destruction, DestructionHookMayDestroyMoreInTheSameFlush) {
    Probe* first = ProbeRoot("First");
    Probe* second = ProbeRoot("Second");
    // This queues Second while the flush is already under way. Second goes in the same flush: its
    // Disable follows First's Destroy with no further Update in between.
    first->Once("Destroy", [second](Probe&) { Destroy(&second->Owner()); });
    frames.Step();
    HookLog::Take();
    Destroy(&first->Owner());
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"First:Update", "Second:Update", "First:Disable", "First:Destroy",
                                    "Second:Disable", "Second:Destroy"}));
    EXPECT_EQ(scene().RootCount(), 0u);
}

TEST_F(Destruction, DestroyingAtOnceInsideAnyHookIsSafe) {
    enum Target { kObject, kComponent };
    struct Case {
        const char* hook;
        Target target;
        bool activeBefore;  // the pair's creation and enable hooks have run before `provoke`
        std::function<void(GameObject&)> provoke;
        Log expected;
    };
    auto activate = [](GameObject& object) { object.SetActive(true); };
    auto deactivate = [](GameObject& object) { object.SetActive(false); };
    auto twoFrames = [this](GameObject&) { frames.Steps(2); };
    // Destroying the object during A's Create or Enable means that B is never created, while
    // destroying only A lets B go on. If both are already enabled, both Disable hooks come before
    // either Destroy. In the Disable row the hook already running is not repeated for A. In the
    // Update row A updates once and B in both frames.
    const Case cases[] = {
        {"Create", kObject, false, activate, {"A:Create", "A:Destroy"}},
        {"Create", kComponent, false, activate, {"A:Create", "A:Destroy", "B:Create", "B:Enable"}},
        {"Enable", kObject, false, activate, {"A:Create", "A:Enable", "A:Disable", "A:Destroy"}},
        {"Enable",
         kComponent,
         false,
         activate,
         {"A:Create", "A:Enable", "A:Disable", "A:Destroy", "B:Create", "B:Enable"}},
        {"Start", kObject, true, twoFrames, {"A:Start", "A:Disable", "B:Disable", "A:Destroy", "B:Destroy"}},
        {"Update",
         kComponent,
         true,
         twoFrames,
         {"A:Start", "B:Start", "A:Update", "A:Disable", "A:Destroy", "B:Update", "B:Update"}},
        {"Disable", kObject, true, deactivate, {"A:Disable", "B:Disable", "A:Destroy", "B:Destroy"}},
    };
    for (const Case& c : cases) {
        GameObject* object = scene().CreateObject("Pair");
        object->SetActive(false);
        Probe* a = object->AddComponent<Probe>();
        a->label = "A";
        object->AddComponent<Probe>()->label = "B";
        // Done before the hook action is attached and the log is emptied, so in the rows with
        // `activeBefore` set the creation and enable hooks are past by then.
        object->SetActive(c.activeBefore);
        Target target = c.target;
        a->Once(c.hook, [target](Probe& self) {
            if (target == kObject)
                DestroyImmediate(&self.Owner());
            else
                DestroyImmediate(&self);
        });
        HookLog::Take();
        Ref<GameObject> handle = object;
        c.provoke(*object);
        const char* what = target == kObject ? ", the object" : ", the component";
        EXPECT_EQ(HookLog::Take(), c.expected) << "in " << c.hook << what;
        // The handle must be empty exactly when the target was the whole object; losing one
        // component leaves the object alive.
        EXPECT_EQ(static_cast<bool>(handle), target == kComponent) << "in " << c.hook << what;
        // A surviving object would stay in the scene, and its B would add Update entries to later
        // cases that run frames.
        if (handle)
            DestroyImmediate(handle.Get());
        HookLog::Take();
    }
}

TEST_F(Destruction, ComponentDestroyingItselfWhenAddedIsNeverEnabled) {
    GameObject* host = scene().CreateObject("Host");
    host->AddComponent<SelfDestroying>();
    EXPECT_EQ(host->ComponentCount(), 0u);
    EXPECT_EQ(HookLog::Take(), Log{});
}

TEST_F(Destruction, DestroyingListenersDuringARaiseIsSafe) {
    Emitter* emitter = scene().CreateObject("Emitter")->AddComponent<Emitter>();
    Listener* first = scene().CreateObject("First")->AddComponent<Listener>();
    Listener* second = scene().CreateObject("Second")->AddComponent<Listener>();
    Listener* third = scene().CreateObject("Third")->AddComponent<Listener>();
    first->Listen(*emitter);
    second->Listen(*emitter);
    third->Listen(*emitter);
    // Second is destroyed before its turn in this raise comes, so it must be skipped. Third only
    // asks for the end of the frame, after it has already been called.
    first->then = [second] { DestroyImmediate(&second->Owner()); };
    third->then = [third] { Destroy(third); };
    emitter->ping.Raise(1);
    EXPECT_EQ(HookLog::Take(), (Log{"First:ping 1", "Third:ping 1"}))
        << "one destroyed at once is skipped; one destroyed at the end of the frame is still there";
    frames.Step();
    // The action still holds a pointer to Second, which is gone by now, so it must not run again
    // on the next raise.
    first->then = nullptr;
    emitter->ping.Raise(2);
    EXPECT_EQ(HookLog::Take(), (Log{"First:ping 2"})) << "destroyed listeners never removed themselves";
}

TEST_F(Destruction, ListenerMayDestroyTheEventsOwnerDuringTheRaise) {
    Emitter* emitter = scene().CreateObject("Emitter")->AddComponent<Emitter>();
    Listener* first = scene().CreateObject("First")->AddComponent<Listener>();
    Listener* second = scene().CreateObject("Second")->AddComponent<Listener>();
    first->Listen(*emitter);
    second->Listen(*emitter);
    Ref<Emitter> handle = emitter;
    // The event is a member of the Emitter, so it is destroyed while its own raise is still
    // calling listeners. Second must still be called with the value 7.
    first->then = [emitter] { DestroyImmediate(&emitter->Owner()); };
    emitter->ping.Raise(7);
    EXPECT_FALSE(handle);
    EXPECT_EQ(HookLog::Take(), (Log{"First:ping 7", "Second:ping 7"}));
}

TEST_F(Destruction, RoutinesOfADestroyedComponentStop) {
    struct Case {
        const char* what;
        bool immediately;
        Log expected;
    };
    const Case cases[] = {
        {"deferred: the routine still runs in the last frame", false, {"P:tick#1", "P:Disable", "P:Destroy"}},
        {"at once", true, {"P:Disable", "P:Destroy"}},
    };
    for (const Case& c : cases) {
        Probe* p = ProbeRoot("P");
        // Takes the probe through its first frame, so that Start does not turn up in the expected
        // logs.
        frames.Step();
        p->StartLoggedRoutine("tick", [](int) { return Wait::NextFrame(); });
        HookLog::Take();
        if (c.immediately)
            DestroyImmediate(p);
        else
            Destroy(p);
        frames.Step();
        // The update of the last frame is not the point here.
        Log log = HookLog::Take();
        std::erase(log, "P:Update");
        EXPECT_EQ(log, c.expected) << c.what;
        // Two more frames give the routine the chance to resume; an empty log and a count of zero
        // show that it was dropped, not just paused.
        frames.Steps(2);
        EXPECT_EQ(HookLog::Take(), Log{}) << c.what;
        EXPECT_EQ(scene().Routines().Count(), 0u) << c.what;
        // Only the component was destroyed, so its object is still a root. Removing it ensures
        // that Root(0) is the new object in the next case.
        DestroyImmediate(scene().Root(0));
    }
}

TEST_F(Destruction, RoutineMayDestroyItsOwnComponentAtOnce) {
    Probe* p = ProbeRoot("P");
    p->StartLoggedRoutine("r", [p](int step) {
        // The routine destroys its own component and then still returns a wait. That wait must not
        // be honoured: step 1 is logged once and step 2 never.
        if (step == 1)
            DestroyImmediate(p);
        return Wait::NextFrame();
    });
    frames.Steps(3);
    EXPECT_EQ(scene().Routines().Count(), 0u);
    Log log = HookLog::Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "P:r#1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "P:r#2"), 0);
}

TEST_F(Destruction, ListenersOfAComponentWhoseDestructionHookBeganAreNeverCalled) {
    struct Case {
        const char* what;
        std::string raiseIn;
        bool wholeObject;
        Log expected;
    };
    // A listener is cut off when its destruction hook begins, not when it is disabled. In the
    // second row first is already disabled but still hears the event, before any Destroy. In the
    // first row its Destroy has begun before second raises, so nothing is heard. In the last row
    // it cannot even hear itself.
    const Case cases[] = {
        {"the object goes; its later component raises from its destruction hook",
         "Destroy",
         true,
         {"O:first Disable", "O:second Disable", "O:first Destroy", "O:second Destroy"}},
        {"the object goes; its later component raises from its disable hook",
         "Disable",
         true,
         {"O:first Disable", "O:second Disable", "O:first heard", "O:first Destroy", "O:second Destroy"}},
        {"the listener alone goes and raises from its own destruction hook",
         "Destroy",
         false,
         {"O:first Disable", "O:first Destroy"}},
    };
    for (const Case& c : cases) {
        GameObject* object = scene().CreateObject("O");
        Ref<GameObject> handle = object;
        auto* first = object->AddComponent<Announcer>();
        auto* second = object->AddComponent<Announcer>();
        first->label = "first";
        second->label = "second";
        Announcer* raiser = c.wholeObject ? second : first;
        raiser->raiseIn = c.raiseIn;
        // The listener is first in each case, while the event belongs to the raiser; in the last
        // case they are the same component.
        raiser->ping.Add(first, &Announcer::OnPing);
        HookLog::Take();
        if (c.wholeObject)
            DestroyImmediate(object);
        else
            DestroyImmediate(first);
        EXPECT_EQ(HookLog::Take(), c.expected) << c.what;
        DestroyImmediate(handle.Get());
    }
}

TEST(SceneTeardown, RunsTheDestructionHooksOfEveryObject) {
    // This test has no fixture, so it clears entries that earlier tests may have left in the
    // shared log.
    HookLog::Clear();
    {
        Scene scene;
        GameObject* root = scene.CreateObject("Root");
        root->AddComponent<Probe>();
        root->CreateChild("Child")->AddComponent<Probe>();
        // Drops the creation and enable entries, so that only what the end of this block causes is
        // compared: the scene is destroyed there.
        HookLog::Take();
    }
    Log log = HookLog::Take();
    // Sorting leaves the order of teardown open; the test fixes only that each hook runs once per
    // probe.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Log{"Child:Destroy", "Child:Disable", "Root:Destroy", "Root:Disable"}));
}

}  // namespace
}  // namespace Engine::Testing
