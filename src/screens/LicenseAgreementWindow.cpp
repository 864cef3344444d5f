/*
 * Connects the consent widgets at creation and then only reacts to them. The toggle drives the
 * play button's state, colour and hint, while play records the agreement and opens the game
 * screen. The link's target is settled at creation, when the terms settings are read, and the
 * click handler only tests whether an address was kept.
 */
#include "screens/LicenseAgreementWindow.h"

#include "base/extensions/Extensions.h"
#include "base/ui/WindowsManager.h"
#include "data/Storage.h"
#include "engine/device/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "screens/GameWindowParameters.h"
#include "screens/TermsConfig.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Windows {

void LicenseAgreementWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "playButton", playButton);
    Engine::Field(visitor, "licenseToggle", licenseToggle);
    Engine::Field(visitor, "showLicenseAgreement", showLicenseAgreement);
    Engine::Field(visitor, "activeColor", activeColor);
    Engine::Field(visitor, "inactiveColor", inactiveColor);
    Engine::Field(visitor, "termsPopup", termsPopup);
    Engine::Field(visitor, "termsCloseButton", termsCloseButton);
    Engine::Field(visitor, "termsFirstHint", termsFirstHint);
}

void LicenseAgreementWindow::OnWindowCreated() {
    _gameConfig = GameConfig::Load();
    TermsConfig terms = TermsConfig::Load();
    // An empty address is the sign that sends the link to the built-in terms pop-up, so it is
    // cleared when the settings have no page.
    AgreementUrl = terms.HasPage() ? terms.agreementUrl : std::string();
    if (Engine::Button* close = termsCloseButton.Get())
        close->onClick.Add(this, &LicenseAgreementWindow::TermsCloseButtonOnClick);
    if (Engine::Button* button = playButton.Get())
        button->onClick.Add(this, &LicenseAgreementWindow::PlayButtonOnClick);
    if (Engine::Toggle* toggle = licenseToggle.Get())
        toggle->onValueChanged.Add(this, &LicenseAgreementWindow::LicenseToggleOnChanged);
    if (BaseModule::Tools::UI::UIClickHandler* link = showLicenseAgreement.Get())
        link->onClick.Add(this, &LicenseAgreementWindow::ShowLicenseAgreementOnClick);
}

// Without a play button the hint and the colour are left alone too, since both only describe that
// button's state.
void LicenseAgreementWindow::LicenseToggleOnChanged(bool value) {
    Engine::Button* button = playButton.Get();
    if (!button)
        return;
    button->interactable = value;
    // A disabled play button says why.
    if (Engine::GameObject* hint = termsFirstHint.Get())
        hint->SetActive(!value);
    BaseModule::Extensions::Extensions::SetTextColor(*button, value ? activeColor : inactiveColor);
}

void LicenseAgreementWindow::PlayButtonOnClick() {
    // Recorded before the game screen is requested, so the agreement does not depend on that
    // opening. Index 1 is the second plane, so the configuration needs at least two.
    Storage::SetLicenseAgreementWasShown(true);
    // planes[1]: the plane the lobby's play button uses too.
    OpenWindow(ManagerOf(*this), WindowType::Game, GameWindowParameters{_gameConfig.planes.at(1)});
}

// The web page and the pop-up exclude each other: a kept address returns before the pop-up is
// reached.
void LicenseAgreementWindow::ShowLicenseAgreementOnClick() {
    if (!AgreementUrl.empty()) {
        Engine::Application::OpenURL(AgreementUrl);
        return;
    }
    if (Engine::GameObject* popup = termsPopup.Get())
        popup->SetActive(true);
}

void LicenseAgreementWindow::TermsCloseButtonOnClick() {
    if (Engine::GameObject* popup = termsPopup.Get())
        popup->SetActive(false);
}

}  // namespace Checkpoint::Windows
