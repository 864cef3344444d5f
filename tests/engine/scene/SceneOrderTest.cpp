/*
 * Checks the list of components that a scene keeps in update order, and the version number that
 * tells when it is out of date. The list is shared by pointer and stays the same object until an
 * object or component is added, removed, moved or switched on or off. The last tests change the
 * scene while updates run and count the log entries, to show that no hook is lost and none runs on
 * a destroyed object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

using SceneOrder = SceneTest;

// The cast is not checked at run time, so use it only on scenes whose listed components are all
// probes.
std::vector<std::string> Labels(const Scene& scene) {
    std::vector<std::string> labels;
    for (const Scene::OrderedComponent& entry : *scene.Order())
        labels.push_back(static_cast<Probe*>(entry.component)->Label());
    return labels;
}

TEST_F(SceneOrder, ListsEnabledComponentsOfActiveObjectsDepthFirstParentsBeforeChildren) {
    Probe* first = ProbeRoot("First");
    first->Owner().AddComponent<Probe>()->label = "First+";
    Probe* child = ProbeChild(first->Owner(), "Child");
    ProbeChild(child->Owner(), "Grandchild");
    // Hidden drops out because its object is inactive, and Off because the component is disabled,
    // although its object stays active.
    ProbeChild(first->Owner(), "Hidden")->Owner().SetActive(false);
    ProbeChild(first->Owner(), "Off")->SetEnabled(false);
    ProbeRoot("Second");
    EXPECT_EQ(Labels(scene()),
              (std::vector<std::string>{"First", "First+", "Child", "Grandchild", "Second"}));
}

TEST_F(SceneOrder, EveryChangeOfTheTreesShapeGivesANewVersionAndANewOrder) {
    Probe* root = ProbeRoot("Root");
    Probe* other = ProbeRoot("Other");
    Probe* child = ProbeChild(root->Owner(), "Child");
    GameObject* loose = scene().CreateObject("Loose");
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The changes run one after another on the same scene, so their order matters: the child is
    // moved before it becomes a root, and Loose gets a component before that component and then
    // Loose itself are destroyed.
    const std::vector<Change> changes = {
        {"a root added", [&] { scene().CreateObject("New"); }},
        {"a child added", [&] { root->Owner().CreateChild("NewChild"); }},
        {"a child moved to another parent", [&] { child->Owner().SetParent(&other->Owner()); }},
        {"an object made a root", [&] { child->Owner().SetParent(nullptr); }},
        {"an object deactivated", [&] { child->Owner().SetActive(false); }},
        {"an object activated", [&] { child->Owner().SetActive(true); }},
        {"a component disabled", [&] { other->SetEnabled(false); }},
        {"a component enabled", [&] { other->SetEnabled(true); }},
        {"a component added", [&] { loose->AddComponent<Probe>()->label = "Added"; }},
        {"a component destroyed", [&] { scene().DestroyImmediate(*loose->GetComponent<Probe>()); }},
        {"an object destroyed", [&] { scene().DestroyImmediate(*loose); }},
    };
    for (const Change& change : changes) {
        uint64_t before = scene().Version();
        // Holding the old order keeps it alive. Were it freed, the new one could be allocated at
        // the same address and the comparison below would take the two for the same.
        std::shared_ptr<const Scene::ComponentOrder> order = scene().Order();
        change.make();
        EXPECT_NE(scene().Version(), before) << change.what;
        EXPECT_NE(scene().Order(), order) << change.what << ": the order is walked again";
    }
}

TEST_F(SceneOrder, TheOrderIsKeptWhileOnlyValuesChangeAndVersionsDifferBetweenScenes) {
    Probe* probe = ProbeRoot("Root");
    std::shared_ptr<const Scene::ComponentOrder> order = scene().Order();
    uint64_t version = scene().Version();
    probe->label = "Renamed";
    probe->Owner().GetTransform().SetLocalPosition({1, 2, 3});
    probe->SetEnabled(true);  // already enabled: nothing changes
    // A whole frame, with its Start and Update hooks, does not count as a change either.
    frames.Step();
    EXPECT_EQ(scene().Version(), version);
    EXPECT_EQ(scene().Order(), order) << "the same walk, not a new one";

    Scene other;
    // Even a new, empty scene has a version of its own, so a version remembered from one of these
    // scenes cannot be mistaken for the other's.
    EXPECT_NE(other.Version(), scene().Version());
}

TEST_F(SceneOrder, AHookThatDestroysALaterComponentDuringUpdatesIsSafe) {
    // The order of these roots is the point: Victim is still ahead in the running updates when
    // Killer destroys it, and After stands behind the gap.
    Probe* killer = ProbeRoot("Killer");
    Probe* victim = ProbeRoot("Victim");
    ProbeRoot("After");
    frames.Step();
    HookLog::Take();
    killer->Once("Update",
                 [victim](Probe& self) { self.Owner().GetScene()->DestroyImmediate(victim->Owner()); });
    frames.Step();
    Log log = HookLog::Take();
    // Victim also logs hooks while it is destroyed, so only the Update entries are counted.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Victim:Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "After:Update"), 1);
}

/// No update hook of its own: the scene stops calling it after the first time.
class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};

TEST_F(SceneOrder, UpdatesStillReachEveryHookWhenComponentsWithoutOneAreLeftOut) {
    for (const char* name : {"Q1", "Q2"})
        scene().CreateObject(name)->AddComponent<Quiet>();
    Probe* first = ProbeRoot("First");
    ProbeRoot("Last");
    // Gives the scene a few frames to find that Q1 and Q2 have no update hook and to leave them
    // out before the tree changes.
    frames.Steps(3);
    HookLog::Take();

    Probe* added = ProbeRoot("Added");
    // Joins together with Added, so the next frame works on a changed tree that again holds a
    // component without an update hook. Neither Added nor Last may be lost with it.
    scene().CreateObject("Q3")->AddComponent<Quiet>();
    frames.Step();
    Log log = HookLog::Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Added:Update"), 1) << "a component added later";
    EXPECT_EQ(std::count(log.begin(), log.end(), "Last:Update"), 1);

    // A hook that destroys its own object at once: nothing of it is touched afterwards.
    first->Once("Update", [](Probe& self) { self.Owner().GetScene()->DestroyImmediate(self.Owner()); });
    added->SetEnabled(false);
    // First destroys its object in the first of these frames, so it updates once, while Last
    // behind it updates in both.
    frames.Steps(2);
    log = HookLog::Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Last:Update"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Added:Update"), 0) << "disabled";
    EXPECT_EQ(std::count(log.begin(), log.end(), "First:Update"), 1) << "once, then gone";
}

}  // namespace
}  // namespace Engine::Testing
