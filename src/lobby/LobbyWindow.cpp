/*
 * Runs the lobby screen: loads the configs, wires the buttons and toggles, fills the store lists
 * and opens the game window for the day's plane. OnWindowCreated has to come first, because the
 * texts, lists and badges read the configs it loads. After that the listeners swap visibility
 * between the main lobby and one pop-up, and tell the lobby controller which view to show. Every
 * list goes through Fill, and the officer pop-up reuses one container for its three categories.
 * References to scene objects may be unset, so they are tested before use.
 */
#include "lobby/LobbyWindow.h"

#include <stdexcept>

#include "base/extensions/Extensions.h"
#include "base/ui/WindowsManager.h"
#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "gameplay/GameController.h"
#include "screens/DayLabel.h"
#include "screens/GameWindowParameters.h"
#include "screens/LocalizedTexts.h"
#include "screens/WindowsByType.h"

namespace Checkpoint::Lobby {

namespace {
// T is deduced from both the target and the handler, so the handler must be declared in the
// target's own class; one inherited from a base would not compile. An unset button gets no
// listener.
template <class T>
void AddClick(const Engine::Ref<Engine::Button>& button, T* target, void (T::*handler)()) {
    if (Engine::Button* b = button.Get())
        b->onClick.Add(target, handler);
}

// Same as AddClick, but the handler also receives the toggle's new state.
template <class T>
void AddValueChanged(const Engine::Ref<Engine::Toggle>& toggle, T* target, void (T::*handler)(bool)) {
    if (Engine::Toggle* t = toggle.Get())
        t->onValueChanged.Add(target, handler);
}

// An unset reference is ignored, so callers can switch several objects in a row without testing
// each one.
void SetObjectActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}
}  // namespace

// The visitor sees the quoted names, not the C++ identifiers, so renaming a member leaves the name
// it is visited under unchanged. The gameConfig and _storeConfig members are left out because
// OnWindowCreated loads them.
void LobbyWindow::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "dayLabel", dayLabel);
    Engine::Field(visitor, "playButton", playButton);
    Engine::Field(visitor, "storeItemPref", storeItemPref);
    Engine::Field(visitor, "mainLobby", mainLobby);
    Engine::Field(visitor, "officerButton", officerButton);
    Engine::Field(visitor, "desktopButton", desktopButton);
    Engine::Field(visitor, "detectorButton", detectorButton);
    Engine::Field(visitor, "officerWarning", officerWarning);
    Engine::Field(visitor, "desktopWarning", desktopWarning);
    Engine::Field(visitor, "detectorWarning", detectorWarning);
    Engine::Field(visitor, "detectorCloseButton", detectorCloseButton);
    Engine::Field(visitor, "detectorPopup", detectorPopup);
    Engine::Field(visitor, "detectorsContainer", detectorsContainer);
    Engine::Field(visitor, "deskCloseButton", deskCloseButton);
    Engine::Field(visitor, "deskPopup", deskPopup);
    Engine::Field(visitor, "desksContainer", desksContainer);
    Engine::Field(visitor, "officerCloseButton", officerCloseButton);
    Engine::Field(visitor, "officerPopup", officerPopup);
    Engine::Field(visitor, "officerContainer", officerContainer);
    Engine::Field(visitor, "uniformToggle", uniformToggle);
    Engine::Field(visitor, "hatToggle", hatToggle);
    Engine::Field(visitor, "glassesToggle", glassesToggle);
    Engine::Field(visitor, "scroll", scroll);
    Engine::Field(visitor, "uniformWarning", uniformWarning);
    Engine::Field(visitor, "hatWarning", hatWarning);
    Engine::Field(visitor, "glassesWarning", glassesWarning);
    Engine::Field(visitor, "closeChoosePopupButton", closeChoosePopupButton);
    Engine::Field(visitor, "choosePlanePopup", choosePlanePopup);
    Engine::Field(visitor, "pageScrollRect", pageScrollRect);
    Engine::Field(visitor, "planeItemPrefab", planeItemPrefab);
    Engine::Field(visitor, "playPassengersText", playPassengersText);
    Engine::Field(visitor, "playRewardText", playRewardText);
}

void LobbyWindow::OnWindowCreated() {
    // Both configs load before anything else here: StoreItemsOf reads _storeConfig, and the badges
    // below would otherwise be given lists built from a config not yet loaded.
    gameConfig = GameConfig::Load();
    _storeConfig = StoreConfig::Load();

    AddClick(playButton, this, &LobbyWindow::PlayButtonOnClick);
    AddClick(officerButton, this, &LobbyWindow::OfficerButtonOnClick);
    AddClick(desktopButton, this, &LobbyWindow::DesktopButtonOnClick);
    AddClick(detectorButton, this, &LobbyWindow::DetectorButtonOnClick);

    // The badge on the officer button covers all three categories sold behind it. With 2 uniforms,
    // 1 pair of glasses and 3 hats it is given 6 items, while the uniform badge further down gets
    // only the 2 uniforms.
    if (CustomizeWarning* badge = officerWarning.Get())
        badge->Initialize(
            StoreItemsOf({LookSlot::Uniform, LookSlot::Glasses, LookSlot::Hat}));
    if (CustomizeWarning* badge = desktopWarning.Get())
        badge->Initialize(StoreItemsOf({LookSlot::Desktop}));
    if (CustomizeWarning* badge = detectorWarning.Get())
        badge->Initialize(StoreItemsOf({LookSlot::Detector}));

    // The three store pop-ups share one close handler, which hides them all and so need not know
    // which is open. The choose-plane pop-up has its own.
    AddClick(detectorCloseButton, this, &LobbyWindow::PopupCloseOnClicked);
    AddClick(deskCloseButton, this, &LobbyWindow::PopupCloseOnClicked);
    AddClick(officerCloseButton, this, &LobbyWindow::PopupCloseOnClicked);
    AddClick(closeChoosePopupButton, this, &LobbyWindow::CloseChoosePopupButtonOnClick);

    AddValueChanged(uniformToggle, this, &LobbyWindow::UniformToggleOnValueChanged);
    AddValueChanged(hatToggle, this, &LobbyWindow::HatToggleOnValueChanged);
    AddValueChanged(glassesToggle, this, &LobbyWindow::GlassesToggleOnValueChanged);

    if (CustomizeWarning* badge = uniformWarning.Get())
        badge->Initialize(StoreItemsOf({LookSlot::Uniform}));
    if (CustomizeWarning* badge = hatWarning.Get())
        badge->Initialize(StoreItemsOf({LookSlot::Hat}));
    if (CustomizeWarning* badge = glassesWarning.Get())
        badge->Initialize(StoreItemsOf({LookSlot::Glasses}));
}

// The controller's object is not part of this window; Show only switches it on. It has to be
// switched off here, or the lobby scene would stay active after the window is gone.
void LobbyWindow::OnDestroy() {
    if (LobbyController* lobby = _lobbyController.Get())
        lobby->Owner().SetActive(false);
}

void LobbyWindow::Show(const std::any& /*parameters*/) {
    LobbyController* lobby = _lobbyController.Get();
    // The controller's object is made active before its Initialize runs further down, and the
    // game's object is switched off in between, so the lobby is set up with the game already
    // inactive.
    if (lobby)
        lobby->Owner().SetActive(true);
    if (GameController* game = GameController::Instance())
        game->Owner().SetActive(false);
    if (lobby)
        lobby->Initialize();
    ShowTexts();
    // Only these two lists are filled here; the officer list waits for a category toggle, since
    // its container serves three categories.
    Fill(detectorsContainer.Get(), LookSlot::Detector);
    Fill(desksContainer.Get(), LookSlot::Desktop);
}

void LobbyWindow::OnTableLoaded() {
    // The lobby can be the first screen, shown before the string table loads.
    ShowTexts();
}

// Only assigns label texts, so it can run again whenever the string table arrives.
void LobbyWindow::ShowTexts() {
    if (Engine::Text* label = dayLabel.Get())
        label->text = Windows::DayText(_userData.CurrentLevel());
    // Index 1, the second plane, is the one PlayButtonOnClick starts the day with, so the labels
    // describe what will be played. With fewer than two planes the labels keep their present text.
    // In the default wording, a range of 5 to 8 reads "5–8 passengers".
    if (gameConfig.planes.size() > 1) {
        const PlaneConfig& plane = gameConfig.planes[1];
        // Ranges read as words: an icon beside "5-8" says nothing to a new player.
        if (Engine::Text* label = playPassengersText.Get())
            label->text = Windows::LocalizedOr("plane_passengers_range", "{0}–{1} passengers",
                                               {std::to_string(plane.passenersRange.min),
                                                std::to_string(plane.passenersRange.max)});
        if (Engine::Text* label = playRewardText.Get())
            label->text = Windows::LocalizedOr(
                "plane_coins_range", "{0}–{1} coins",
                {std::to_string(plane.rewardsRange.min), std::to_string(plane.rewardsRange.max)});
    }
}

void LobbyWindow::PlayButtonOnClick() {
    // Reading planes[1] from a shorter list would be undefined behaviour, so a config with 0 or 1
    // planes stops here with a message giving the count.
    if (gameConfig.planes.size() < 2)
        throw std::runtime_error(Engine::Format(
            "GameConfig holds {0} planes; the day is played with the second", gameConfig.planes.size()));
    // Without a window manager the click does nothing.
    if (BaseModule::Windows::WindowsManager* manager = Manager())
        OpenWindow(*manager, WindowType::Game, Windows::GameWindowParameters{gameConfig.planes[1]});
}

// The controller moves the view and OpenPopup swaps the interface. The two steps are independent,
// so the pop-up opens even when there is no controller. The desktop and detector handlers follow
// the same pattern.
void LobbyWindow::OfficerButtonOnClick() {
    if (LobbyController* lobby = _lobbyController.Get())
        lobby->ShowOfficer();
    OpenPopup(officerPopup.Get());
}

void LobbyWindow::DesktopButtonOnClick() {
    if (LobbyController* lobby = _lobbyController.Get())
        lobby->ShowDesktop();
    OpenPopup(deskPopup.Get());
}

void LobbyWindow::DetectorButtonOnClick() {
    if (LobbyController* lobby = _lobbyController.Get())
        lobby->ShowDetector();
    OpenPopup(detectorPopup.Get());
}

// Hides the main lobby but no other pop-up; PopupCloseOnClicked is the way back.
void LobbyWindow::OpenPopup(Engine::GameObject* popup) {
    SetObjectActive(mainLobby, false);
    if (popup)
        popup->SetActive(true);
}

// Public as well as a listener. It undoes both halves of opening a pop-up: the interface first,
// then the controller's view.
void LobbyWindow::PopupCloseOnClicked() {
    SetObjectActive(detectorPopup, false);
    SetObjectActive(deskPopup, false);
    SetObjectActive(officerPopup, false);
    SetObjectActive(mainLobby, true);
    if (LobbyController* lobby = _lobbyController.Get())
        lobby->ShowLobby();
}

// Leaves the controller's view alone, unlike PopupCloseOnClicked.
void LobbyWindow::CloseChoosePopupButtonOnClick() {
    SetObjectActive(mainLobby, true);
    SetObjectActive(choosePlanePopup, false);
}

// Adapts the toggle's callback, which carries a bool, to the public ShowUniforms, which takes no
// argument. The hat and glasses listeners do the same.
void LobbyWindow::UniformToggleOnValueChanged(bool /*isOn*/) {
    ShowUniforms();
}

void LobbyWindow::HatToggleOnValueChanged(bool /*isOn*/) {
    ShowHats();
}

void LobbyWindow::GlassesToggleOnValueChanged(bool /*isOn*/) {
    ShowGlasses();
}

void LobbyWindow::ShowUniforms() {
    ShowOfficerItems(LookSlot::Uniform);
}

void LobbyWindow::ShowHats() {
    ShowOfficerItems(LookSlot::Hat);
}

void LobbyWindow::ShowGlasses() {
    ShowOfficerItems(LookSlot::Glasses);
}

void LobbyWindow::ShowOfficerItems(LookSlot slot) {
    Engine::GameObject* container = officerContainer.Get();
    // Fill only appends, so the previous category has to be cleared first; otherwise hats would be
    // listed after the uniforms.
    if (container)
        BaseModule::Extensions::Extensions::Clear(*container);
    // The scroll view is shared by the categories. Without this reset, a list opened after
    // scrolling through another would begin partway along.
    if (Engine::ScrollRect* view = scroll.Get())
        view->SetHorizontalNormalizedPosition(0);
    Fill(container, slot);
}

// Appends one entry per item of the slot, in config order, and removes nothing: a container that
// already holds entries must be cleared by the caller. A missing container or template leaves the
// list as it is, which is why ShowOfficerItems can pass its container on untested.
void LobbyWindow::Fill(Engine::GameObject* container, LookSlot slot) {
    if (!container || !storeItemPref)
        return;
    for (const StoreItem& item : _storeConfig.Items(slot)) {
        if (StoreListItem* entry = Engine::Instantiate(*storeItemPref, container)) {
            // Named after its item, so that a script reaches each entry by its path.
            entry->Owner().SetName(ObjectsTypeName(item.type));
            // Under a hidden pop-up this runs before the entry's OnCreate; StoreListItem copes
            // with either order.
            entry->Initialize(item);
        }
    }
}

// Returns copies, grouped in the order the slots are given and in config order within each slot. A
// slot named twice would have its items listed twice.
std::vector<StoreItem> LobbyWindow::StoreItemsOf(std::initializer_list<LookSlot> slots) const {
    std::vector<StoreItem> records;
    for (LookSlot slot : slots)
        for (const StoreItem& item : _storeConfig.Items(slot))
            records.push_back(item);
    return records;
}

}  // namespace Checkpoint::Lobby
