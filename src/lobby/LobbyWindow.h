#pragma once

// [SECTION] index: designer-set fields (the screen, the three store pop-ups, the unused plane pop-up),
// listeners.

#include "base/localization/ITableLoadedHandler.h"
#include "base/ui/PageScrollRect.h"
#include "base/ui/Window.h"
#include "catalogue/GameConfig.h"
#include "catalogue/StoreConfig.h"
#include "data/UserData.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/CustomizeWarning.h"
#include "lobby/LobbyController.h"
#include "lobby/PlaneItem.h"
#include "lobby/StoreListItem.h"

namespace Checkpoint::Lobby {

/// The screen between days: the coming day, the play button and three store pop-ups (detector, desk,
/// officer). Behind it the lobby controller shows the chosen desk and detector and moves the view to
/// whatever the open pop-up sells.
///
/// | state          | mainLobby | pop-ups              | view (lobby controller)          |
/// |----------------|-----------|----------------------|----------------------------------|
/// | main lobby     | shown     | all hidden           | "move_back"                      |
/// | a store pop-up | hidden    | that one shown       | "show_detector" / "show_desktop" |
/// |                |           |                      | / "show_officer"                 |
///
/// Any close button hides all three pop-ups. The desk and detector lists are filled once, when shown;
/// the officer list is rebuilt on every change of a category toggle, to on or to off.
class LobbyWindow : public BaseModule::Windows::Window, public BaseModule::Localization::ITableLoadedHandler {
    ENGINE_COMPONENT(LobbyWindow, BaseModule::Windows::Window)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Parameters are ignored.
    void Show(const std::any& parameters) override;
    /// The day and the plane's ranges again, in the device's language.
    void OnTableLoaded() override;
    /// The open store card first, then the play button (LobbyWindowKeys.cpp).
    bool OnBackKey() override;
    Engine::Button* DefaultButton() const override;

    void ShowUniforms();
    void ShowHats();
    void ShowGlasses();
    void PopupCloseOnClicked();

    // [SECTION] designer-set fields: the screen
    /// The day's settings: the resource folder's "GameConfig" asset, read at creation.
    GameConfig gameConfig;
    Engine::Ref<Engine::Text> dayLabel;
    Engine::Ref<Engine::Button> playButton;
    Engine::TemplateRef<StoreListItem> storeItemPref;
    Engine::Ref<Engine::GameObject> mainLobby;
    Engine::Ref<Engine::Button> officerButton;
    Engine::Ref<Engine::Button> desktopButton;
    Engine::Ref<Engine::Button> detectorButton;
    Engine::Ref<CustomizeWarning> officerWarning;
    Engine::Ref<CustomizeWarning> desktopWarning;
    Engine::Ref<CustomizeWarning> detectorWarning;

    // [SECTION] designer-set fields: the store pop-ups
    Engine::Ref<Engine::Button> detectorCloseButton;
    Engine::Ref<Engine::GameObject> detectorPopup;
    Engine::Ref<Engine::GameObject> detectorsContainer;
    Engine::Ref<Engine::Button> deskCloseButton;
    Engine::Ref<Engine::GameObject> deskPopup;
    Engine::Ref<Engine::GameObject> desksContainer;
    Engine::Ref<Engine::Button> officerCloseButton;
    Engine::Ref<Engine::GameObject> officerPopup;
    Engine::Ref<Engine::GameObject> officerContainer;
    Engine::Ref<Engine::Toggle> uniformToggle;
    Engine::Ref<Engine::Toggle> hatToggle;
    Engine::Ref<Engine::Toggle> glassesToggle;
    Engine::Ref<Engine::ScrollRect> scroll;
    Engine::Ref<CustomizeWarning> uniformWarning;
    Engine::Ref<CustomizeWarning> hatWarning;
    Engine::Ref<CustomizeWarning> glassesWarning;

    // [SECTION] designer-set fields: the choose-plane pop-up, kept though no day is played with a
    // chosen plane
    Engine::Ref<Engine::Button> closeChoosePopupButton;
    Engine::Ref<Engine::GameObject> choosePlanePopup;
    Engine::Ref<BaseModule::Tools::UI::PageScrollRect> pageScrollRect;
    Engine::TemplateRef<PlaneItem> planeItemPrefab;

    /// The play button's labels of the day's plane: its passenger and reward ranges.
    Engine::Ref<Engine::Text> playPassengersText;
    Engine::Ref<Engine::Text> playRewardText;

protected:
    void OnWindowCreated() override;
    void OnDestroy() override;

private:
    // [SECTION] listeners
    void PlayButtonOnClick();
    void OfficerButtonOnClick();
    void DesktopButtonOnClick();
    void DetectorButtonOnClick();
    void CloseChoosePopupButtonOnClick();
    void UniformToggleOnValueChanged(bool isOn);
    void HatToggleOnValueChanged(bool isOn);
    void GlassesToggleOnValueChanged(bool isOn);

    void OpenPopup(Engine::GameObject* popup);
    void Fill(Engine::GameObject* container, LookSlot slot);
    void ShowOfficerItems(LookSlot slot);
    void ShowTexts();
    std::vector<StoreItem> StoreItemsOf(std::initializer_list<LookSlot> slots) const;

    UserData& _userData = UserData::Instance();
    Engine::Ref<LobbyController> _lobbyController{LobbyController::Instance()};
    StoreConfig _storeConfig;
};

}  // namespace Checkpoint::Lobby
