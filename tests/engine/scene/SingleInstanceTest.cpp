/*
 * Checks that one component of a type holds the claim to be the only instance in the application.
 * Manager claims in its creation hook and keeps the answer in `claimed`. A refused component loses
 * its whole object at the end of the frame, and destroying the holder frees the claim for the next
 * one.
 */
#include "engine/scene/SingleInstance.h"

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/support/SceneTest.h"

namespace Engine::Testing {
namespace {

/// A component that must be unique in the application, claiming in its creation hook as such components do.
class Manager : public Component {
    ENGINE_COMPONENT(Manager)
public:
    bool claimed = false;
    int updates = 0;

protected:
    // Runs inside AddComponent when the object is active, so the tests can read `claimed` right
    // afterwards.
    void OnCreate() override { claimed = SingleInstance<Manager>::Claim(*this); }
    void OnUpdate() override { ++updates; }
};

using SingleInstanceTest = SceneTest;

TEST_F(SingleInstanceTest, FirstClaimWinsAndALaterDuplicateLosesItsObjectAtTheEndOfTheFrame) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    GameObject* second = scene().CreateObject("Second");
    ProbeChild(*second, "SecondChild");
    Manager* duplicate = second->AddComponent<Manager>();
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(duplicate->claimed);
    EXPECT_EQ(SingleInstance<Manager>::Get(), first);
    EXPECT_EQ(scene().Find("Second"), second) << "still there until the end of the frame";
    frames.Step();
    EXPECT_EQ(scene().Find("Second"), nullptr);
    EXPECT_EQ(scene().RootCount(), 1u);
    frames.Step();
    EXPECT_EQ(SingleInstance<Manager>::Get(), first);
    // Two frames give two updates, so removing the second object did not interrupt the first.
    EXPECT_EQ(first->updates, 2) << "the first keeps working";
}

TEST_F(SingleInstanceTest, ClaimingAgainKeepsTheInstance) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    // The holder gets true again. If it were refused as a second instance, the next step would
    // remove its object and leave no root.
    EXPECT_TRUE(SingleInstance<Manager>::Claim(*first));
    frames.Step();
    EXPECT_EQ(scene().RootCount(), 1u);
}

TEST_F(SingleInstanceTest, OnceTheInstanceIsDestroyedTheNextClaimWins) {
    Manager* first = scene().CreateObject("First")->AddComponent<Manager>();
    // Frees the claim at once, so Next can claim without a frame step in between.
    DestroyImmediate(&first->Owner());
    EXPECT_EQ(SingleInstance<Manager>::Get(), nullptr);
    Manager* next = scene().CreateObject("Next")->AddComponent<Manager>();
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(SingleInstance<Manager>::Get(), next);
}

TEST_F(SingleInstanceTest, DuplicateCopiedFromATemplateGoesWithItsWholeTree) {
    // The template stays outside the scene, so its Manager never runs OnCreate and claims nothing.
    // Otherwise the first copy would already be refused.
    auto templ = std::make_unique<GameObject>("Services");
    templ->AddComponent<Manager>();
    templ->CreateChild("Helper");
    // Copies the whole object that the component sits on, including Helper, and returns the
    // Manager of the copy.
    Manager* first = Instantiate(*templ->GetComponent<Manager>());
    Manager* duplicate = Instantiate(*templ->GetComponent<Manager>());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(duplicate->claimed);
    // Both copies are still roots here, as the refused one goes only with the step below.
    EXPECT_EQ(scene().RootCount(), 2u);
    frames.Step();
    ASSERT_EQ(scene().RootCount(), 1u);
    EXPECT_EQ(scene().Root(0), &first->Owner());
    EXPECT_NE(scene().Find("Services/Helper"), nullptr);
    EXPECT_EQ(SingleInstance<Manager>::Get(), first);
}

}  // namespace
}  // namespace Engine::Testing
