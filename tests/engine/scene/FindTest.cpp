/*
 * Looks up components and objects in one small scene that SetUp builds anew for each test, and
 * compares the pointers found with those the fixture kept. The searches go by type (on an object,
 * upwards, downwards, in the whole scene) or by path, and differ in whether they see inactive
 * objects. The last tests use the same scene to check which roots outlive an unload. Results come
 * in tree order, so the order of creation in SetUp is part of what the tests expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

class Marker : public Component {
    ENGINE_COMPONENT(Marker)
};

/// Scene:  Hud{ Off(inactive){ Deep[Marker] }, On[Marker]{ Leaf } }   Dup   Dup{ X } Hidden(inactive)[Marker]
class Finding : public SceneTest {
protected:
    // Siblings keep the order they are created in, and the expectations rely on it: Off must come
    // before On, and the Dup without children before the Dup that holds X.
    void SetUp() override {
        hud = scene().CreateObject("Hud");
        off = hud->CreateChild("Off");
        // Only Off is switched off. Deep below it stays active itself and is inactive just through
        // its parent, so switching Off on again is enough to make Deep findable.
        off->SetActive(false);
        deep = off->CreateChild("Deep")->AddComponent<Marker>();
        on = hud->CreateChild("On")->AddComponent<Marker>();
        leaf = on->Owner().CreateChild("Leaf");
        firstDup = scene().CreateObject("Dup");
        x = scene().CreateObject("Dup")->CreateChild("X");
        hidden = scene().CreateObject("Hidden");
        hidden->SetActive(false);
        hidden->AddComponent<Marker>();
    }

    GameObject* hud = nullptr;
    GameObject* off = nullptr;
    Marker* deep = nullptr;
    Marker* on = nullptr;
    GameObject* leaf = nullptr;
    GameObject* firstDup = nullptr;
    GameObject* x = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(Finding, GetComponentFindsTheFirstOfItsTypeOnTheObjectOnly) {
    // On already carries its Marker, so the two probes come after it in component order. That is
    // why the search for the base type gives the marker.
    GameObject& object = on->Owner();
    Probe* first = object.AddComponent<Probe>();
    Probe* second = object.AddComponent<Probe>();
    EXPECT_EQ(object.GetComponent<Marker>(), on);
    EXPECT_EQ(object.GetComponent<Probe>(), first);
    EXPECT_EQ(object.GetComponents<Probe>(), (std::vector<Probe*>{first, second}));
    EXPECT_EQ(object.GetComponent<Component>(), on) << "a base type finds any component";
    EXPECT_EQ(hud->GetComponent<Marker>(), nullptr) << "children are not searched";
}

TEST_F(Finding, GetComponentInParentLooksFromTheObjectUpwards) {
    struct Case {
        const char* what;
        GameObject* from;
        Marker* expected;
    };
    // The last case adds an object below Deep, which is inactive through Off. The search upwards
    // takes no flag and finds Deep's marker all the same, unlike the search downwards.
    const Case cases[] = {
        {"on the object itself", &on->Owner(), on},
        {"on the parent", leaf, on},
        {"nowhere above", hud, nullptr},
        {"above, through an inactive object", deep->Owner().CreateChild("Below"), deep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->GetComponentInParent<Marker>(), c.expected) << c.what;
}

TEST_F(Finding, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked) {
    // The search begins at Hud itself, passes over Off with everything below it and so reaches On.
    // With true, inactive objects count as well and Deep becomes the first hit.
    EXPECT_EQ(hud->GetComponentInChildren<Marker>(), on);
    EXPECT_EQ(hud->GetComponentInChildren<Marker>(true), deep) << "depth first, Off comes before On";
    EXPECT_EQ(hud->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{on}));
    EXPECT_EQ(hud->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{deep, on}));
    EXPECT_EQ(off->GetComponentInChildren<Marker>(), nullptr) << "an inactive object skips itself";
    EXPECT_EQ(off->GetComponentInChildren<Marker>(true), deep);
}

/// Collects, at creation, the markers below its object, as a controller collects its waypoints.
class CollectsAtCreation : public Component {
    ENGINE_COMPONENT(CollectsAtCreation)
public:
    std::vector<Marker*> collected;
    Marker* first = nullptr;
    std::vector<Marker*> collectedFromChild;
    Marker* firstFromChild = nullptr;

protected:
    // Runs while AddRoot activates the tree, before the hooks of the objects below. The object
    // needs a child named Waypoints, since the result of Find is used without a test for null.
    void OnCreate() override {
        collected = Owner().GetComponentsInChildren<Marker>();
        first = Owner().GetComponentInChildren<Marker>();
        GameObject* waypoints = Owner().Find("Waypoints");
        collectedFromChild = waypoints->GetComponentsInChildren<Marker>();
        firstFromChild = waypoints->GetComponentInChildren<Marker>();
    }
};

TEST_F(Finding, ACreationHookFindsTheActiveChildrenTheActivationHasNotReachedYet) {
    // The tree is built outside the scene, so adding the collector runs no hook yet. OnCreate
    // waits for AddRoot, by which time all the children exist.
    auto root = std::make_unique<GameObject>("Checkpoint");
    auto* collector = root->AddComponent<CollectsAtCreation>();
    GameObject* waypoints = root->CreateChild("Waypoints");
    Marker* a = waypoints->CreateChild("A")->AddComponent<Marker>();
    GameObject* parked = waypoints->CreateChild("Parked");
    parked->SetActive(false);
    parked->AddComponent<Marker>();
    Marker* b = waypoints->CreateChild("B")->AddComponent<Marker>();
    // The scene takes over the root. The objects do not move in memory, so the pointers taken
    // above can still be compared below.
    scene().AddRoot(std::move(root));

    EXPECT_EQ(collector->collected, (std::vector<Marker*>{a, b})) << "inactive ones are still left out";
    EXPECT_EQ(collector->first, a);
    EXPECT_EQ(collector->collectedFromChild, (std::vector<Marker*>{a, b})) << "from a container below it";
    EXPECT_EQ(collector->firstFromChild, a);
}

TEST_F(Finding, FindObjectOfTypeSeesActiveObjectsOnly) {
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), on);
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(), (std::vector<Marker*>{on}));
    // With On switched off no active marker is left: Deep is below the inactive Off, and Hidden is
    // inactive itself.
    on->Owner().SetActive(false);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), nullptr);
    // Hidden is activated before Off, yet Deep is found first: the result follows the order of the
    // tree, not the order of activation.
    hidden->SetActive(true);
    off->SetActive(true);
    EXPECT_EQ(scene().FindObjectOfType<Marker>(), deep);
    EXPECT_EQ(scene().FindObjectsOfType<Marker>(),
              (std::vector<Marker*>{deep, hidden->GetComponent<Marker>()}));
}

TEST_F(Finding, FindByPathFromTheSceneActiveOrNot) {
    struct Case {
        std::string path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Hud", hud},
        {"Hud/On/Leaf", leaf},
        {"Hud/Off/Deep", &deep->Owner()},
        {"Hidden", hidden},
        {"Dup", firstDup},
        {"Dup/X", x},  // the first Dup has no X; the second does
        {"Hud/Missing", nullptr},
        {"Missing", nullptr},
        {"On", nullptr},  // not a root
        {"Hud/", nullptr},
        {"", nullptr},
    };
    // A path starts at a root, and each further part names a direct child. An empty path or an
    // empty last part, as in "Hud/", finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(scene().Find(c.path), c.expected) << '"' << c.path << '"';
}

TEST_F(Finding, FindByPathBelowAnObject) {
    struct Case {
        std::string path;
        GameObject* expected;
    };
    const Case cases[] = {
        {"On", &on->Owner()}, {"On/Leaf", leaf}, {"Off/Deep", &deep->Owner()},
        {".", hud},           {"Hud", nullptr},  // the object's own name does not start a path below it
        {"Leaf", nullptr},                       // a grandchild is not a child
        {"On/", nullptr},     {"", nullptr},
    };
    // The same rules apply from Hud downwards, with "." for the object itself.
    for (const Case& c : cases)
        EXPECT_EQ(hud->Find(c.path), c.expected) << '"' << c.path << '"';
    // Path() starts at the root, so its result belongs in the scene's Find and not in the Find of
    // an object.
    EXPECT_EQ(leaf->Path(), "Hud/On/Leaf");
    EXPECT_EQ(scene().Find(leaf->Path()), leaf);
}

TEST_F(Finding, UnloadKeepsOnlyTheRootsKeptAcrossLoads) {
    Probe* kept = ProbeChild(*leaf, "Kept");
    ProbeRoot("Dropped");
    scene().KeepAcrossLoads(*leaf);  // keeps the whole root it belongs to
    EXPECT_TRUE(scene().IsKeptAcrossLoads(*hud));
    EXPECT_TRUE(scene().IsKeptAcrossLoads(kept->Owner()));
    EXPECT_FALSE(scene().IsKeptAcrossLoads(*hidden));
    // Drops the hooks logged while the probes were created, so the log below holds only what the
    // unload runs.
    HookLog::Take();
    scene().UnloadExceptKept();
    // Both Dups, Hidden and Dropped are gone at once, without a frame step in between.
    ASSERT_EQ(scene().RootCount(), 1u);
    EXPECT_EQ(scene().Root(0), hud);
    EXPECT_EQ(HookLog::Take(), (Log{"Dropped:Disable", "Dropped:Destroy"})) << "the kept ones run no hooks";
    scene().UnloadExceptKept();
    EXPECT_EQ(scene().RootCount(), 1u) << "still kept for the next load";
}

TEST_F(Finding, KeepingDoesNotPassToAnObjectThatTakesAFreedSlot) {
    scene().KeepAcrossLoads(*hidden);
    DestroyImmediate(hidden);
    GameObject* newcomer = scene().CreateObject("Newcomer");
    // If the mark stayed with the slot of the destroyed object, Newcomer could inherit it, and the
    // unload would leave one root instead of none.
    EXPECT_FALSE(scene().IsKeptAcrossLoads(*newcomer));
    scene().UnloadExceptKept();
    EXPECT_EQ(scene().RootCount(), 0u);
}

}  // namespace
}  // namespace Engine::Testing
