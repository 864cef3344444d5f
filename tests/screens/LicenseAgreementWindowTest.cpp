// The terms screen over the real scene: the toggle gates play, the link shows the terms, play
// stores the agreement and starts the first day.
#include <filesystem>
#include <string>

#include "data/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/GameController.h"
#include "lobby/LobbyController.h"
#include "screens/LicenseAgreementWindow.h"
#include "screens/ScreenTest.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Checkpoint::Testing {
namespace {

// Drives the agreement screen by object path, then reads back the toggle, the button, the label
// colour, the stored flag and the window stack. The fixture clears the stored flag and opens the
// window, so its tests begin without consent, and small accessors look the components up afresh on
// each call. One test stands outside the fixture because it needs a game started on an edited copy
// of the resources.
constexpr const char* kLicense = "WindowsManager/License/";

class LicenseAgreementWindowTest : public ScreenTest {
protected:
    LicenseAgreementWindowTest() {
        // Cleared before the window opens, so the screen and the storage checks start from an
        // agreement not yet given.
        Storage::SetLicenseAgreementWasShown(false);
        Open(WindowType::License, {});
    }
    Engine::Button& Play() {
        return *At(std::string(kLicense) + "PlayButton").GetComponent<Engine::Button>();
    }
    Engine::Color PlayColor() {
        return At(std::string(kLicense) + "PlayButton/Label").GetComponent<Engine::Text>()->color;
    }
    Engine::Toggle& Accept() {
        return *At(std::string(kLicense) + "LicenseToggle").GetComponent<Engine::Toggle>();
    }
    Windows::LicenseAgreementWindow& Screen() {
        // The path is written out because kLicense ends in a slash and the window object itself is
        // wanted here.
        return *At("WindowsManager/License").GetComponent<Windows::LicenseAgreementWindow>();
    }
};

TEST_F(LicenseAgreementWindowTest, PlayFollowsTheToggleBothWays) {
    EXPECT_FALSE(Play().interactable) << "the template starts it disabled";
    EXPECT_EQ(PlayColor(), Screen().inactiveColor);
    // Guards the colour checks: with two equal colours they would pass whatever the toggle did.
    EXPECT_NE(Screen().activeColor, Screen().inactiveColor);
    EXPECT_EQ(TextAt(std::string(kLicense) + "TermsFirst"), "Accept the terms first") << "it says why";

    Click(std::string(kLicense) + "PlayButton");
    EXPECT_EQ(Stack(), (Strings{"License"})) << "a disabled play does nothing";

    // Each click flips the toggle, so the list holds the state expected after each one: off to on,
    // back to off, on again. Ending on gives the storage check below its point: an accepted toggle
    // alone stores nothing.
    for (bool on : {true, false, true}) {
        Click(std::string(kLicense) + "LicenseToggle");
        EXPECT_EQ(Accept().IsOn(), on);
        EXPECT_EQ(Play().interactable, on);
        EXPECT_EQ(PlayColor(), on ? Screen().activeColor : Screen().inactiveColor);
        EXPECT_EQ(IsActive(std::string(kLicense) + "TermsFirst"), !on);
    }
    EXPECT_FALSE(Storage::LicenseAgreementWasShown()) << "only play stores the agreement";
}

TEST_F(LicenseAgreementWindowTest, UntilAnAddressIsSetTheTermsLinkShowsTheTermsInTheGame) {
    EXPECT_FALSE(IsActive(std::string(kLicense) + "TermsPopup"));
    Click(std::string(kLicense) + "TermsLink");

    EXPECT_TRUE(game.Backend().OpenedURLs().empty()) << "no placeholder page";
    EXPECT_TRUE(IsActive(std::string(kLicense) + "TermsPopup"));
    std::string terms = TextAt(std::string(kLicense) + "TermsPopup/Card/Text");
    EXPECT_NE(terms.find("Your progress is kept on this device only."), std::string::npos)
        << "the terms from the string file: " << terms;
    Click(std::string(kLicense) + "TermsPopup/Card/CloseButton");
    EXPECT_FALSE(IsActive(std::string(kLicense) + "TermsPopup"));
    // Opening and closing the terms is not consent: the toggle stays off and nothing is stored.
    EXPECT_FALSE(Accept().IsOn());
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
}

TEST(LicenseAgreementWindowAddressTest, ADeployedAddressIsOpenedInTheBrowserInstead) {
    ::Testing::TempFolder folder;
    // The game runs on a full copy, so replacing TermsConfig.json leaves the source resources
    // untouched.
    std::filesystem::copy(CHECKPOINT_SOURCE_DIR "/resources", folder.Path(), std::filesystem::copy_options::recursive);
    ::Testing::WriteTextFile(folder.Path(), "TermsConfig.json", R"({"agreementUrl": "https://terms.test/checkpoint"})");
    // Declared before the game, which gets a pointer to it, so that it is destroyed after the
    // game.
    Engine::MemoryPreferenceStore store;
    ::Testing::HeadlessGame game(folder.Path(), &store, {}, false);
    game.Frames(2);
    game.Click(std::string(kLicense) + "TermsLink");

    // Ends the test on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(game.Backend().OpenedURLs().size(), 1u);
    EXPECT_EQ(game.Backend().OpenedURLs()[0], "https://terms.test/checkpoint");
    EXPECT_FALSE(game.Host().GetScene().Find(std::string(kLicense) + "TermsPopup")->ActiveSelf());
}

TEST_F(LicenseAgreementWindowTest, PlayStoresTheAgreementAndStartsDayOneWithTheSecondPlane) {
    const Lobby::LobbyController* lobby = Lobby::LobbyController::Instance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_FALSE(lobby->Owner().ActiveSelf()) << "the terms open on a first start with the lobby's stage hidden";
    // The toggle has to come first: play ignores clicks while it is off.
    Click(std::string(kLicense) + "LicenseToggle");
    Click(std::string(kLicense) + "PlayButton");
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
    EXPECT_FALSE(lobby->Owner().ActiveSelf()) << "the lobby's stage hides for the first day";
    EXPECT_EQ(Stack(), (Strings{"Game"}));
    const GameController* checkpoint = GameController::Instance();
    EXPECT_TRUE(checkpoint->Owner().ActiveSelf());
    // The second plane of the configuration brings 5 to 8 passengers.
    EXPECT_GE(checkpoint->PassengersLefts(), 5);
    EXPECT_LE(checkpoint->PassengersLefts(), 8);
}

}  // namespace
}  // namespace Checkpoint::Testing
