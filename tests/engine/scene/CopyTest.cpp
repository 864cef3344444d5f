/*
 * Copies object trees with Instantiate and CopyTree and checks what the copies hold, where their
 * references lead and when their hooks run. CopyTree gives a detached tree, while Instantiate also
 * puts the copy in the scene, under a parent if one is given. Small components declare their
 * members through VisitFields, which is how values reach the copy. The templates are trees held by
 * a unique_ptr outside the scene, so they log nothing and the hooks found in HookLog come from the
 * copies. The type check of a reference field is also tested directly through RefField.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TreeCopier.h"
#include "engine/support/SceneTest.h"
#include "support/ErrorOf.h"

namespace Engine {

enum class Mood { Calm, Angry };

namespace Testing {
namespace {

// Serves both as a single field and as a vector element. It is no component, so its own
// VisitFields is what exposes its members to a copy.
struct Stats {
    int32_t hits = 0;
    std::string tag;
    void VisitFields(FieldVisitor& v) {
        Field(v, "hits", hits);
        Field(v, "tag", tag);
    }
};

/// One field of every kind a component may declare.
class Everything : public Component {
    ENGINE_COMPONENT(Everything)
public:
    // A copy receives only what is listed here; a member left out would start at its default in
    // the copy. A new member therefore needs a line here as well as a check in the tests.
    void VisitFields(FieldVisitor& v) {
        Field(v, "flag", flag);
        Field(v, "count", count);
        Field(v, "speed", speed);
        Field(v, "title", title);
        Field(v, "offset", offset);
        Field(v, "spot", spot);
        Field(v, "tint", tint);
        Field(v, "mood", mood);
        Field(v, "stats", stats);
        Field(v, "numbers", numbers);
        Field(v, "history", history);
        Field(v, "self", self);
        Field(v, "probe", probe);
        Field(v, "links", links);
        Field(v, "outside", outside);
        Field(v, "spawn", spawn);
    }

    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string title;
    Vector2 offset;
    Vector3 spot;
    Color tint;
    Mood mood = Mood::Calm;
    Stats stats;
    std::vector<int32_t> numbers;
    std::vector<Stats> history;
    Ref<GameObject> self;
    Ref<Probe> probe;
    std::vector<Ref<GameObject>> links;
    Ref<GameObject> outside;
    // Unlike the Ref members, this one is not redirected into the copy when it names an object
    // inside the copied tree.
    TemplateRef<GameObject> spawn;
};

/// Destroys, at once in its creation hook, its whole object or only itself.
class Vanisher : public Component {
    ENGINE_COMPONENT(Vanisher)
public:
    // Being a declared field, `whole` reaches the copy before OnCreate reads it. Otherwise a
    // template set to false would give a copy that falls back to true and destroys its whole
    // object.
    void VisitFields(FieldVisitor& v) { Field(v, "whole", whole); }
    bool whole = true;

protected:
    void OnCreate() override {
        if (whole)
            DestroyImmediate(&Owner());
        else
            DestroyImmediate(this);
    }
};

/// Declares its reference field with another type once it has been copied: the fault a copy must catch
/// rather than store a probe handle that points at a plain object.
class Fickle : public Component {
    ENGINE_COMPONENT(Fickle)
public:
    // Both branches use the name "target", so only the type differs. The template has `original`
    // true and shows a GameObject reference; its copy has it false and shows a Probe reference
    // under the same name.
    void VisitFields(FieldVisitor& v) {
        if (original)
            Field(v, "target", object);
        else
            Field(v, "target", probe);
    }
    bool original = false;  // not a field: a copy starts without it
    Ref<GameObject> object;
    Ref<Probe> probe;
};

class Copying : public SceneTest {
protected:
    /// A template: "Crate" with an Everything, a child "Lid" with a probe, a grandchild "Hinge".
    std::unique_ptr<GameObject> MakeCrate() {
        // The crate joins no scene, so adding probes logs nothing and tests can copy it without
        // emptying the log first. Crate and Lid carry a Probe each; Hinge has none and so never
        // shows up in a log.
        auto crate = std::make_unique<GameObject>("Crate");
        crate->AddComponent<Probe>();
        GameObject* lid = crate->CreateChild("Lid");
        lid->AddComponent<Probe>();
        lid->CreateChild("Hinge");
        return crate;
    }
};

TEST_F(Copying, CopiesEveryDeclaredField) {
    auto crate = std::make_unique<GameObject>("Crate");
    Everything* original = crate->AddComponent<Everything>();
    original->flag = true;
    original->count = -7;
    original->speed = 2.5f;
    original->title = "Пассажир";
    original->offset = {1, 2};
    original->spot = {3, 4, 5};
    original->tint = {0.1f, 0.2f, 0.3f, 0.4f};
    original->mood = Mood::Angry;
    original->stats = {9, "nine"};
    original->numbers = {1, 2, 3};
    original->history = {{1, "a"}, {2, "b"}};

    // Given a component, Instantiate copies the whole object that owns it and returns the matching
    // component of the copy.
    Everything* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    EXPECT_TRUE(copy->flag);
    EXPECT_EQ(copy->count, -7);
    EXPECT_EQ(copy->speed, 2.5f);
    EXPECT_EQ(copy->title, "Пассажир");
    EXPECT_EQ(copy->offset, (Vector2{1, 2}));
    EXPECT_EQ(copy->spot, (Vector3{3, 4, 5}));
    EXPECT_EQ(copy->tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(copy->mood, Mood::Angry);
    EXPECT_EQ(copy->stats.hits, 9);
    EXPECT_EQ(copy->stats.tag, "nine");
    EXPECT_EQ(copy->numbers, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(copy->history.size(), 2u);
    EXPECT_EQ(copy->history[1].tag, "b");
}

TEST_F(Copying, ReferencesInsideTheTreePointIntoTheCopyAndOthersStay) {
    GameObject* sceneObject = scene().CreateObject("Scoreboard");
    auto crate = MakeCrate();
    Everything* original = crate->AddComponent<Everything>();
    GameObject* lid = crate->Find("Lid");
    original->self = crate.get();
    original->probe = lid->GetComponent<Probe>();
    // One list holds the three cases: a target inside the tree, one outside it and none. In the
    // copy, entry 0 becomes the new Hinge, entry 1 stays the Scoreboard and entry 2 stays empty,
    // so positions are kept.
    original->links = {lid->Find("Hinge"), sceneObject, nullptr};
    original->outside = sceneObject;

    Everything* copy = Instantiate(*original);
    GameObject& copyRoot = copy->Owner();
    GameObject* copyLid = copyRoot.Find("Lid");
    ASSERT_NE(copyLid, nullptr);
    EXPECT_EQ(copy->self.Get(), &copyRoot);
    EXPECT_EQ(copy->probe.Get(), copyLid->GetComponent<Probe>());
    ASSERT_EQ(copy->links.size(), 3u);
    EXPECT_EQ(copy->links[0].Get(), copyLid->Find("Hinge"));
    EXPECT_EQ(copy->links[1].Get(), sceneObject);
    EXPECT_FALSE(copy->links[2]);
    EXPECT_EQ(copy->outside.Get(), sceneObject);
    EXPECT_EQ(original->self.Get(), crate.get()) << "the template keeps its own references";
}

TEST_F(Copying, CopyOfALiveObjectRefersToItselfNotToTheOriginal) {
    GameObject* live = scene().CreateObject("Live");
    Everything* original = live->AddComponent<Everything>();
    original->self = live;
    // The source is itself in the scene here, so both trees exist side by side with the same
    // names. The checks search from the copy's owner, because a lookup by name in the scene could
    // find the original.
    original->links = {live->CreateChild("Piece")};
    Everything* copy = Instantiate(*original);
    EXPECT_EQ(copy->self.Get(), &copy->Owner());
    EXPECT_EQ(copy->links[0].Get(), copy->Owner().Find("Piece"));
}

TEST_F(Copying, TemplateFieldNamingItsOwnTemplateStillNamesIt) {
    auto crate = MakeCrate();
    Everything* original = crate->AddComponent<Everything>();
    original->spawn = crate.get();  // a crate that can spawn more crates
    Everything* copy = Instantiate(*original);
    EXPECT_EQ(copy->spawn.Get(), crate.get());
}

TEST_F(Copying, ActiveCopyHasRunItsCreationHooksWhenInstantiateReturns) {
    auto crate = MakeCrate();
    GameObject* copy = Instantiate(*crate);
    // Hooks go parent first, and each probe is created and enabled before the next one is created.
    // Start is absent because it waits for the first frame, where both Start hooks precede both
    // Update hooks.
    EXPECT_EQ(HookLog::Take(), (Log{"Crate:Create", "Crate:Enable", "Lid:Create", "Lid:Enable"}));
    ASSERT_EQ(scene().RootCount(), 1u);
    EXPECT_EQ(scene().Root(0), copy);
    frames.Step();
    EXPECT_EQ(HookLog::Take(), (Log{"Crate:Start", "Lid:Start", "Crate:Update", "Lid:Update"}));
}

TEST_F(Copying, InactiveCopyRunsItsCreationHooksAtItsFirstActivation) {
    auto crate = MakeCrate();
    // The inactive flag is copied along with the tree, so the copy enters the scene without hooks
    // and owes its creation hooks until SetActive(true).
    crate->SetActive(false);
    GameObject* copy = Instantiate(*crate);
    EXPECT_EQ(HookLog::Take(), Log{});
    EXPECT_FALSE(copy->ActiveSelf());
    copy->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"Crate:Create", "Crate:Enable", "Lid:Create", "Lid:Enable"}));
}

TEST_F(Copying, CopyUnderAnInactiveParentWaitsForIt) {
    GameObject* shelf = scene().CreateObject("Shelf");
    shelf->SetActive(false);
    auto crate = MakeCrate();
    // The copy is active itself, but its parent is not. Activating the shelf, not the copy, is
    // what releases the hooks.
    GameObject* copy = Instantiate(*crate, shelf);
    EXPECT_EQ(copy->Parent(), shelf);
    EXPECT_EQ(copy->Path(), "Shelf/Crate");
    EXPECT_EQ(HookLog::Take(), Log{});
    shelf->SetActive(true);
    EXPECT_EQ(HookLog::Take(), (Log{"Crate:Create", "Crate:Enable", "Lid:Create", "Lid:Enable"}));
}

TEST_F(Copying, CopyingATemplateRunsNoHooksOnTheTemplate) {
    auto crate = MakeCrate();
    Probe* templateProbe = crate->GetComponent<Probe>();
    Instantiate(*crate);
    Instantiate(*crate);
    frames.Steps(2);
    // This needs DestroyImmediate, which lowers the root count within the call. The deferred
    // Destroy would leave the root in place and the loop would never end.
    while (scene().RootCount() > 0)
        DestroyImmediate(scene().Root(0));
    Log log = HookLog::Take();
    // Two copies give two entries of each hook; a third would mean that the template had run it
    // too. Update is left out because it repeats each frame.
    for (const char* hook : {"Create", "Enable", "Start", "Disable", "Destroy"})
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Crate:") + hook), 2)
            << "one per copy: " << hook;
    EXPECT_FALSE(crate->ActiveInHierarchy());
    EXPECT_FALSE(templateProbe->IsActiveAndEnabled());
    crate.reset();
    EXPECT_EQ(HookLog::Take(), Log{}) << "a template goes without hooks";
}

TEST_F(Copying, CopyKeepsNamesOrderPlacementActivityAndEnabledFlags) {
    auto crate = MakeCrate();
    crate->GetTransform().SetLocalPosition({1, 2, 3});
    GameObject* lid = crate->Find("Lid");
    lid->GetTransform().SetLocalScale({2, 2, 2});
    lid->SetActive(false);
    lid->GetComponent<Probe>()->SetEnabled(false);
    crate->CreateChild("Label");
    std::unique_ptr<GameObject> copy = CopyTree(*crate);
    EXPECT_EQ(HookLog::Take(), Log{}) << "a detached copy runs no hooks";
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->Child(0)->Name(), "Lid");
    EXPECT_EQ(copy->Child(1)->Name(), "Label");
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->Child(0)->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(copy->Child(0)->ActiveSelf());
    EXPECT_FALSE(copy->Child(0)->GetComponent<Probe>()->Enabled());
    EXPECT_EQ(copy->Child(0)->Find("Hinge")->Path(), "Crate/Lid/Hinge");
    // Joining the scene is what starts the hooks of a detached copy. Lid was copied as inactive,
    // so only Crate's probe logs here.
    scene().AddRoot(std::move(copy));
    EXPECT_EQ(HookLog::Take(), (Log{"Crate:Create", "Crate:Enable"}));
}

TEST_F(Copying, InstantiateGivesNoneWhenTheCopyDestroysItselfAtOnce) {
    auto crate = MakeCrate();
    crate->AddComponent<Vanisher>();
    // The creation hook runs inside Instantiate, so the copy is already gone when the result is
    // chosen. Asking through the Probe gives null too, since that component's copy went with its
    // object.
    EXPECT_EQ(Instantiate(*crate), nullptr);
    EXPECT_EQ(Instantiate(*crate->GetComponent<Probe>()), nullptr);
    EXPECT_EQ(scene().RootCount(), 0u);
}

TEST_F(Copying, InstantiatingAComponentFindsItsCopyEvenIfAnEarlierOneVanished) {
    auto crate = std::make_unique<GameObject>("Crate");
    // In the template the Everything is component 1; once the copied Vanisher has removed itself,
    // its copy is component 0. Looking it up by the old position after the hooks have run would
    // miss it.
    crate->AddComponent<Vanisher>()->whole = false;
    Everything* original = crate->AddComponent<Everything>();
    original->count = 3;
    Everything* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->count, 3);
    EXPECT_EQ(copy->Owner().ComponentCount(), 1u);
    EXPECT_EQ(copy->Owner().GetComponent<Everything>(), copy);
}

TEST_F(Copying, AReferenceThatWouldChangeTypeInTheCopyStopsTheCopy) {
    auto crate = std::make_unique<GameObject>("Crate");
    auto* fickle = crate->AddComponent<Fickle>();
    fickle->original = true;
    // The target lies inside the tree, so the copier has to redirect it to the new Crate. That is
    // where it meets a Probe field, and the copy throws instead of storing a plain object there.
    fickle->object = crate.get();
    EXPECT_EQ(::Testing::ErrorOf<std::logic_error>([&] { CopyTree(*crate); }),
              "A Probe field cannot refer to object Crate");
}

TEST_F(Copying, TheVisitorsSetterChecksTheTargetsType) {
    GameObject* crate = scene().CreateObject("Crate");
    Probe* probe = crate->AddComponent<Probe>();
    Everything* other = crate->CreateChild("Lid")->AddComponent<Everything>();
    Ref<Probe> field = probe;
    struct Case {
        const char* what;
        Object* target;
        std::string error;
        Probe* after;
    };
    // The cases share one field and run in this order, so `after` depends on the rows above. Two
    // refusals leave the probe in place, the null row empties the field and the last row fills it
    // again.
    const Case cases[] = {
        {"a plain object", crate, "A Probe field cannot refer to object Crate", probe},
        {"a component of another type", other, "A Probe field cannot refer to Everything at Crate/Lid",
         probe},
        {"none", nullptr, "no error", nullptr},
        {"its own type", probe, "no error", probe},
    };
    // The view writes through to `field`. The name "Probe" given here is the one that appears in
    // the expected error texts.
    RefField view{field, false, "Probe", &detail::PickTarget<Probe>, &detail::IsOfType<Probe>};
    for (const Case& c : cases) {
        EXPECT_EQ(::Testing::ErrorOf<std::logic_error>([&] { view.Set(c.target); }), c.error) << c.what;
        EXPECT_EQ(field.Get(), c.after) << c.what << ": a refused target leaves the field as it was";
    }
}

}  // namespace
}  // namespace Testing
}  // namespace Engine
