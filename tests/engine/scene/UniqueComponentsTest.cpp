/*
 * Checks the slots that hold one component for each type and run, under two policies. With Claim
 * the first component keeps the slot and a later one loses its whole object at the end of the
 * frame; with Register the newest takes the slot. Both kinds do this in their creation hook, so
 * adding the component is enough to set it off, and the tests then destroy objects, step frames or
 * nest a second run and read the slot again.
 */
#include "engine/scene/UniqueComponents.h"

#include <gtest/gtest.h>

#include "engine/loop/EngineContext.h"
#include "engine/scene/Instantiate.h"
#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

UniqueComponents& Unique() {
    // Looked up anew at each call, so it follows the current context; the nested run in the last
    // test depends on that.
    return EngineContext::Current().Unique();
}

/// A component that must be unique in a run, claiming in its creation hook as such components do.
class Manager : public Component {
    ENGINE_COMPONENT(Manager)
public:
    bool claimed = false;
    int updates = 0;

protected:
    // Runs during AddComponent, so a test can read claimed straight after adding.
    void OnCreate() override { claimed = Unique().Claim(*this); }
    void OnUpdate() override { ++updates; }
};

using UniqueComponentsTest = SceneTest;

TEST_F(UniqueComponentsTest, FirstClaimWinsAndALaterDuplicateLosesItsObjectAtTheEndOfTheFrame) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    GameObject* second = scene().CreateObject("Second");
    ProbeChild(*second, "SecondChild");
    Manager* duplicate = second->AddComponent<Manager>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(duplicate->claimed);
    EXPECT_EQ(Unique().Get<Manager>(), first);
    EXPECT_EQ(scene().Find("Second"), second) << "still there until the end of the frame";
    // The end of this frame carries out the destruction that the lost claim scheduled. After it,
    // second and duplicate must not be dereferenced.
    frames.Step();
    EXPECT_EQ(scene().Find("Second"), nullptr);
    EXPECT_EQ(scene().RootCount(), 1u);
    frames.Step();
    EXPECT_EQ(Unique().Get<Manager>(), first);
    EXPECT_EQ(first->updates, 2) << "the first keeps working";
}

TEST_F(UniqueComponentsTest, ClaimingAgainKeepsTheInstance) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    EXPECT_TRUE(Unique().Claim(*first));
    // Gives a destruction wrongly scheduled by the second claim the chance to happen before the
    // count.
    frames.Step();
    EXPECT_EQ(scene().RootCount(), 1u);
}

TEST_F(UniqueComponentsTest, OnceTheInstanceIsDestroyedTheNextClaimWins) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    // Takes effect at once, unlike Destroy, so the slot reads as none with no frame run.
    DestroyImmediate(&first->Owner());
    EXPECT_EQ(Unique().Get<Manager>(), nullptr);
    Manager* next = scene().CreateObject("Next")->AddComponent<Manager>();
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(Unique().Get<Manager>(), next);
}

TEST_F(UniqueComponentsTest, AReplacementClaimingWhileTheOldOneAwaitsDestructionWins) {
    Manager* old = scene().CreateObject("Old")->AddComponent<Manager>();
    // The old object still exists when the replacement claims, but no longer defends the slot. Its
    // removal in the next frame must not empty the slot either.
    Destroy(&old->Owner());
    Manager* replacement = scene().CreateObject("New")->AddComponent<Manager>();
    EXPECT_TRUE(replacement->claimed);
    frames.Step();
    EXPECT_EQ(Unique().Get<Manager>(), replacement);
    EXPECT_NE(scene().Find("New"), nullptr);
}

TEST_F(UniqueComponentsTest, DuplicateCopiedFromATemplateGoesWithItsWholeTree) {
    auto templ = std::make_unique<GameObject>("Services");
    templ->AddComponent<Manager>();
    templ->CreateChild("Helper");
    // Copies the object with its child and returns the copy's component. The template's own
    // Manager must not hold the slot, or this copy would lose.
    Manager* first = Instantiate(*templ->GetComponent<Manager>());
    Manager* duplicate = Instantiate(*templ->GetComponent<Manager>());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(duplicate->claimed);
    EXPECT_EQ(scene().RootCount(), 2u);
    frames.Step();
    ASSERT_EQ(scene().RootCount(), 1u);
    // Both copies have the same name, so the survivor is told by address.
    EXPECT_EQ(scene().Root(0), &first->Owner());
    EXPECT_NE(scene().Find("Services/Helper"), nullptr);
    EXPECT_EQ(Unique().Get<Manager>(), first);
}

/// The newest one registered is the instance; it reads as none once destroyed, and another run never
/// sees it.
class Controller : public Component {
    ENGINE_COMPONENT(Controller)
protected:
    void OnCreate() override { Unique().Register(*this); }
};

TEST_F(UniqueComponentsTest, ARegisteredOneIsTheNewestAndReadsAsNoneOnceDestroyed) {
    Controller* first = scene().CreateObject("First")->AddComponent<Controller>();
    EXPECT_EQ(Unique().Get<Controller>(), first);
    Controller* second = scene().CreateObject("Second")->AddComponent<Controller>();
    EXPECT_EQ(Unique().Get<Controller>(), second);
    EXPECT_EQ(Unique().Get<Manager>(), nullptr) << "each type has its own slot";
    DestroyImmediate(&second->Owner());
    // The first is still alive, but the slot does not fall back to it.
    EXPECT_EQ(Unique().Get<Controller>(), nullptr);
    {
        // Becomes the current context for this block, with empty slots of its own; the outer one
        // is current again afterwards.
        EngineContext nextRun;
        EXPECT_EQ(Unique().Get<Controller>(), nullptr);
        Controller* inner = scene().CreateObject("Inner")->AddComponent<Controller>();
        EXPECT_EQ(Unique().Get<Controller>(), inner);
    }
    EXPECT_EQ(Unique().Get<Controller>(), nullptr) << "the inner run's instance stayed in it";
}

}  // namespace
}  // namespace Engine::Testing
