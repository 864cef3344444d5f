// The officer's looks follow the profile, in the lobby and at the desk, through store taps.
#include <gtest/gtest.h>

#include "lobby/CustomizableUnit.h"
#include "lobby/LobbyScene.h"

namespace Checkpoint::Lobby {
namespace {

using enum ObjectsType;

// Relative to the lobby window. The hat, glasses and uniform tabs are all looked up in this one
// list.
constexpr const char* kOfficerList = "OfficerPopup/Scroll/Viewport/Content";

// Compares figures by the names of what they wear, in child order, so a test can see both the
// choice and the order in which parts were attached. The game must be started before a figure is
// looked up.
class CustomizableUnitTest : public LobbyScene {
protected:
    CustomizableUnit& LobbyOfficer() {
        return *Find("LobbyController/Stage/Officer")->GetComponent<CustomizableUnit>();
    }
    /// The desk officer is made when the checkpoint first shows, as a game screen shows it.
    CustomizableUnit& DeskOfficer() {
        Engine::GameObject* checkpoint = Find("GameController");
        checkpoint->SetActive(true);
        // Hidden again, so later purchases have to reach a figure that is not on show.
        checkpoint->SetActive(false);
        return *Find("GameController/Officer/Looks")->GetComponent<CustomizableUnit>();
    }
    /// What a figure wears: its body, and what sits in the body's holder, by template name.
    static std::vector<std::string> Wears(const CustomizableUnit& unit) {
        // The body comes first, then the holder's children. Parts waiting to be destroyed are
        // skipped, since a replaced look can still be a child for a while. A figure without a body
        // gives an empty list.
        std::vector<std::string> looks;
        const CustomizationBody* body = unit.Body();
        if (!body)
            return looks;
        looks.push_back(body->Owner().Name());
        const Engine::GameObject& holder = *body->customizationContainer;
        for (size_t i = 0; i < holder.ChildCount(); ++i)
            if (!holder.Child(i)->IsDestroyPending())
                looks.push_back(holder.Child(i)->Name());
        return looks;
    }
    static std::vector<std::string> Names(std::initializer_list<ObjectsType> types) {
        std::vector<std::string> names;
        for (ObjectsType type : types)
            names.push_back(ObjectsTypeName(type));
        return names;
    }
    // The officer pop-up must already be open. The tab is tapped first, and its frames run before
    // the entry is looked up, so the search sees that tab's items.
    void Buy(const char* toggle, ObjectsType type) {
        Tap(std::string("OfficerPopup/Tabs/") + toggle);
        Tap(Entry(kOfficerList, type).Owner());
    }
};

TEST_F(CustomizableUnitTest, OnAFreshInstallBothOfficersWearTheDefaults) {
    Start();
    auto defaults = Names({OfficerUniform1, OfficeHat1, OfficerAccessories0});
    EXPECT_EQ(Wears(LobbyOfficer()), defaults);
    EXPECT_EQ(Wears(DeskOfficer()), defaults);
    // This helper returns "+" for more than one live child, so a match also rules out a second
    // body.
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Officer")), "OfficerUniform1") << "one body only";
}

TEST_F(CustomizableUnitTest, ChoicesInTheStoreDressTheLobbyAndTheDeskOfficerAtOnce) {
    Start(1000);
    // Fetched once and kept: asking again would show the checkpoint for a moment, and the test is
    // about a hidden one.
    CustomizableUnit& desk = DeskOfficer();
    Tap("MainLobby/StoreButtons/OfficerButton");

    Buy("HatToggle", OfficeHat3);
    Buy("GlassesToggle", OfficerAccessories2);
    // A new part joins at the end of the holder. Hat 1, glasses 0 becomes glasses 0, hat 3, and
    // then hat 3, glasses 2.
    auto hatAndGlasses = Names({OfficerUniform1, OfficeHat3, OfficerAccessories2});
    EXPECT_EQ(Wears(LobbyOfficer()), hatAndGlasses);
    EXPECT_EQ(Wears(desk), hatAndGlasses) << "the desk officer follows while the checkpoint is hidden";

    // Taken before the uniform changes, to compare the same object and its placement afterwards.
    Engine::GameObject* hat = LobbyOfficer().Hat();
    Engine::Vector3 hatPlace = hat->GetTransform().LocalPosition();
    Buy("UniformToggle", OfficerUniform4);
    auto dressed = Names({OfficerUniform4, OfficeHat3, OfficerAccessories2});
    EXPECT_EQ(Wears(LobbyOfficer()), dressed);
    EXPECT_EQ(Wears(desk), dressed);
    EXPECT_EQ(LobbyOfficer().Hat(), hat) << "the hat moved over, not made again";
    EXPECT_EQ(hat->GetTransform().LocalPosition(), hatPlace) << "at the same local placement";
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Officer")), "OfficerUniform4") << "the old body is gone";
    EXPECT_EQ(LobbyOfficer().AnimationController(), LobbyOfficer().Body()->animator.Get())
        << "walking triggers go to the new body";
}

TEST_F(CustomizableUnitTest, ANewHatReplacesOnlyTheHat) {
    Start(1000);
    Tap("MainLobby/StoreButtons/OfficerButton");
    // Pointers are kept so that the checks prove the same objects stayed, which equal names could
    // not.
    CustomizationBody* body = LobbyOfficer().Body();
    Engine::GameObject* glasses = LobbyOfficer().Glasses();
    Buy("HatToggle", OfficeHat4);
    EXPECT_EQ(LobbyOfficer().Body(), body);
    EXPECT_EQ(LobbyOfficer().Glasses(), glasses);
    EXPECT_EQ(Wears(LobbyOfficer()), Names({OfficerUniform1, OfficerAccessories0, OfficeHat4}))
        << "the new hat is the newest child of the holder";
}

}  // namespace
}  // namespace Checkpoint::Lobby
