#pragma once

#include <string>

#include "base/ui/UIClickHandler.h"
#include "base/ui/Window.h"
#include "catalogue/GameConfig.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Checkpoint::Windows {

/// The consent screen of the very first start. Play stays disabled until the toggle is on (the
/// template starts it so); play stores the agreement for good and starts day 1 at once. The link opens
/// the terms page when the deployment has set one (TermsConfig), else `termsPopup`, the terms in the
/// game's own texts, closed by `termsCloseButton`.
class LicenseAgreementWindow : public BaseModule::Windows::Window {
    ENGINE_COMPONENT(LicenseAgreementWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Enter ticks the toggle first, then plays (LicenseAgreementWindowKeys.cpp).
    Engine::Button* DefaultButton() const override;
    bool PressDefaultButton() override;

    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Toggle> licenseToggle;
    Engine::Ref<BaseModule::Tools::UI::UIClickHandler> showLicenseAgreement;
    Engine::Color activeColor;
    Engine::Color inactiveColor;
    Engine::Ref<Engine::GameObject> termsPopup;
    Engine::Ref<Engine::Button> termsCloseButton;
    /// The terms page: a setting of the deployment, read from TermsConfig at creation.
    std::string AgreementUrl;
    /// "Accept the terms first", shown while play is disabled.
    Engine::Ref<Engine::GameObject> termsFirstHint;

protected:
    void OnWindowCreated() override;

private:
    void PlayButtonOnClick();
    void LicenseToggleOnChanged(bool value);
    void ShowLicenseAgreementOnClick();
    void TermsCloseButtonOnClick();

    GameConfig _gameConfig;
};

}  // namespace Checkpoint::Windows
