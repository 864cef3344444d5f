// The lobby screen in the real scene: what it shows, its pop-ups, the officer's category toggles and
// the view behind it, driven by taps and drags through the input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/ui/WindowsManager.h"
#include "engine/anim/AnimationController.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "gameplay/GameController.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyScene.h"
#include "lobby/PlaneItem.h"
#include "screens/WindowType.h"
#include "support/TempFolder.h"

namespace Checkpoint::Lobby {
namespace {

using enum ObjectsType;

// Starts the lobby scene, sends it taps and drags, then reads back labels, active flags, list
// entries, scroll position and the state of the stage's view. The fixture builds on LobbyScene and
// adds a scripted drag and two component shortcuts, which look objects up in the running game, so
// a test calls Start before using them. What the lobby must find in the profile at start-up is
// written to _store before Start. One test runs on an edited copy of the resources, and another
// switches a pop-up on by hand.
constexpr const char* kOfficerList = "OfficerPopup/Scroll/Viewport/Content";

class LobbyWindowTest : public LobbyScene {
protected:
    /// A slow finger drag to the left across the officer list.
    void DragListLeft() {
        // The drag starts at the centre of the list as it is laid out now, so the officer pop-up
        // has to be open.
        Engine::Vector2 from = Engine::RectLayout::ScreenRectOf(Lobby("OfficerPopup/Scroll")).Center();
        using Type = Engine::InputEvent::Type;
        Engine::InputQueue& input = _game->Host().Input();
        // A frame runs after each event, so the press, the eight moves and the release arrive one
        // by one instead of as a single batch.
        input.Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
        _game->Frame();
        for (int i = 1; i <= 8; ++i) {
            // The offset counts from the press point, not from the previous move: i = 1 gives -40
            // and i = 8 gives -320, a steady 40 units a frame.
            input.Push(Engine::InputEvent::Pointer(Type::PointerMove, from + Engine::Vector2{-40.0f * i, 0}));
            _game->Frame();
        }
        // The release is at the point of the last move, so lifting the finger adds no distance.
        input.Push(Engine::InputEvent::Pointer(Type::PointerUp, from + Engine::Vector2{-320, 0}));
        _game->Frame();
    }
    Engine::ScrollRect& Scroll() { return *Lobby("OfficerPopup/Scroll").GetComponent<Engine::ScrollRect>(); }
    // The view's controller sits on the stage under LobbyController, outside the lobby window,
    // hence Find with a full path and not Lobby.
    Engine::AnimationController& View() {
        return *Find("LobbyController/Stage")->GetComponent<Engine::AnimationController>();
    }
};

TEST_F(LobbyWindowTest, ShowingTheLobbyFillsTheDayTheListsAndThePlayButton) {
    // Written before Start, so the level is already in the store when the lobby first fills its
    // label.
    _store.SetInt(PreferenceKeys::CurrentLevel, 1);
    Start(37);
    EXPECT_EQ(Lobby("TopBar/DayLabel").GetComponent<Engine::Text>()->text, "DAY 1");
    EXPECT_EQ(Lobby("TopBar/CoinsPlate/Coins").GetComponent<Engine::Text>()->text, "37");
    // Whole vectors are compared, so a wrong order of entries fails as well as a missing one.
    EXPECT_EQ(TypesOf(Entries("DetectorPopup/List")), KindsOf(LookSlot::Detector));
    EXPECT_EQ(TypesOf(Entries("DeskPopup/List")), KindsOf(LookSlot::Desktop));
    EXPECT_EQ(KindsOf(LookSlot::Desktop).front(), Desktop1) << "the default first";
    EXPECT_TRUE(Entries(kOfficerList).empty()) << "the officer list is filled by its toggles only";

    EXPECT_TRUE(Find("LobbyController")->ActiveSelf());
    EXPECT_FALSE(Find("GameController")->ActiveSelf());
    // The stage is dressed from the profile at start: with no purchases it shows the default desk
    // and detector.
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Desktop")), "Desktop1");
    EXPECT_EQ(LookUnder(*Find("LobbyController/Stage/Detector")), "Detector1");
    EXPECT_EQ(Lobby("MainLobby/PlayButton/Passengers").GetComponent<Engine::Text>()->text, "5–8 passengers")
        << "the second plane's passengers, in words";
    EXPECT_EQ(Lobby("MainLobby/PlayButton/Reward").GetComponent<Engine::Text>()->text, "20–60 coins");
}

TEST_F(LobbyWindowTest, TheDayLabelAndCoinPlateFollowTheProfile) {
    _store.SetInt(PreferenceKeys::CurrentLevel, 12);
    Start(5);
    EXPECT_EQ(Lobby("TopBar/DayLabel").GetComponent<Engine::Text>()->text, "DAY 12");
    // No tap and no frame follows the change, so the plate has to react to the profile itself.
    Profile().SetCoins(1234);
    EXPECT_EQ(Lobby("TopBar/CoinsPlate/Coins").GetComponent<Engine::Text>()->text, "1234");
}

TEST_F(LobbyWindowTest, EachStoreButtonOpensItsPopUpAndMovesTheViewAndDoneComesBack) {
    Start();
    struct Case {
        const char* button;
        const char* popup;
        const char* viewState;
    };
    // All cases share one running game. Each pass therefore relies on the previous Done having
    // brought MainLobby back, since the next store button is inside it.
    for (Case c :
         {Case{"DeskButton", "DeskPopup", "Desktop"}, Case{"DetectorButton", "DetectorPopup", "Detector"},
          Case{"OfficerButton", "OfficerPopup", "Officer"}}) {
        SCOPED_TRACE(c.popup);
        Tap(std::string("MainLobby/StoreButtons/") + c.button);
        EXPECT_FALSE(Lobby("MainLobby").ActiveSelf());
        EXPECT_TRUE(Lobby(c.popup).ActiveSelf());
        EXPECT_TRUE(Lobby("TopBar").ActiveInHierarchy()) << "the coins stay in sight while shopping";
        // The state is expected right after the tap, while the way back below gets 30 frames
        // before it is checked.
        EXPECT_TRUE(View().IsInState(c.viewState));
        Tap(std::string(c.popup) + "/DoneButton");
        // All three pop-ups are checked, not only the one just closed, so a Done button that opens
        // or leaves another one is caught.
        for (const char* popup : {"DeskPopup", "DetectorPopup", "OfficerPopup"})
            EXPECT_FALSE(Lobby(popup).ActiveSelf()) << popup;
        EXPECT_TRUE(Lobby("MainLobby").ActiveSelf());
        _game->Frames(30);
        EXPECT_TRUE(View().IsInState("Lobby")) << "the view went back";
    }
}

TEST_F(LobbyWindowTest, TheOfficerPopUpOpensOnTheUniforms) {
    Start();
    Tap("MainLobby/StoreButtons/OfficerButton");
    // No tab has been tapped: opening the pop-up alone must leave the uniform toggle on and its
    // list filled.
    EXPECT_TRUE(Lobby("OfficerPopup/Tabs/UniformToggle").GetComponent<Engine::Toggle>()->IsOn());
    EXPECT_EQ(TypesOf(Entries(kOfficerList)), (std::vector{OfficerUniform1, OfficerUniform2, OfficerUniform3,
                                                           OfficerUniform4, OfficerUniform5}));
}

// The list starts on the uniforms, and the cases run in order on it: hats, hats again, glasses,
// then back to uniforms. Each pass scrolls the list away first, then taps a toggle and compares
// the entries before and after.
TEST_F(LobbyWindowTest, EveryChangeOfACategoryToggleRebuildsTheListFromItsStart) {
    Start();
    Tap("MainLobby/StoreButtons/OfficerButton");
    struct Case {
        const char* toggle;
        std::vector<ObjectsType> items;
    };
    const Case cases[] = {
        {"HatToggle", {OfficeHat1, OfficeHat2, OfficeHat3, OfficeHat4, OfficeHat5}},
        // A tap on the toggle that is on: the group keeps it on, and that counts as a change.
        {"HatToggle", {OfficeHat1, OfficeHat2, OfficeHat3, OfficeHat4, OfficeHat5}},
        {"GlassesToggle",
         {OfficerAccessories0, OfficerAccessories1, OfficerAccessories2, OfficerAccessories3,
          OfficerAccessories4}},
        {"UniformToggle",
         {OfficerUniform1, OfficerUniform2, OfficerUniform3, OfficerUniform4, OfficerUniform5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        DragListLeft();
        // Without this the later check for position 0 would also pass on a list that had never
        // moved.
        ASSERT_GT(Scroll().HorizontalNormalizedPosition(), 0.05f) << "the drag scrolled the list";
        // These pointers are only compared as addresses later and are not followed, because the
        // tap should destroy the entries they point to.
        std::vector<StoreListItem*> before = Entries(kOfficerList);
        Tap(std::string("OfficerPopup/Tabs/") + c.toggle);
        std::vector<StoreListItem*> after = Entries(kOfficerList);
        EXPECT_EQ(TypesOf(after), c.items);
        EXPECT_NEAR(Scroll().HorizontalNormalizedPosition(), 0, 0.01f) << "scrolled back to its start";
        for (StoreListItem* old : before)
            EXPECT_EQ(std::count(after.begin(), after.end(), old), 0) << "the entries made before are gone";
        // Counts the children of the content object itself, so an old entry left beside the five
        // new ones shows up here.
        EXPECT_EQ(Lobby(kOfficerList).ChildCount(), c.items.size());
    }
}

TEST_F(LobbyWindowTest, PlayOpensTheGameScreenAndTheLobbyLeavesTheStack) {
    // The scene and templates are edited below, so the test works on a copy and leaves the source
    // resources untouched.
    Testing::TempFolder folder;
    std::filesystem::copy(CHECKPOINT_SOURCE_DIR "/resources", folder.Path(),
                          std::filesystem::copy_options::recursive);
    // Until the game screen's own template is in the scene, a plain window with its id stands in.
    std::filesystem::path scenePath = folder.Path() / "scenes" / "Main.json";
    // The file is read completely before it is opened for writing further down, which would empty
    // it.
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(scenePath));
    // A reference into the parsed tree: pushing to it changes scene, which is what gets dumped.
    nlohmann::json& windows = scene["objects"][0]["components"][0]["windows"];
    // When the scene already lists the game window, both files stay as copied and the real
    // template is used.
    if (std::find(windows.begin(), windows.end(), "Game") == windows.end()) {
        windows.push_back("Game");
        // The stream is a temporary and closes at the end of the statement, so the template is
        // complete on disk before Start reads the folder.
        std::ofstream(folder.Path() / "templates" / "Game.json")
            << R"({"name": "Game", "components": [{"type": "Window", "id": 1, "stayInStack": false}]})";
        std::ofstream(scenePath) << scene.dump();
    }
    Start(0, {}, folder.Path());
    Tap("MainLobby/PlayButton");

    std::vector<int32_t> open;
    // Collects the ids of every open window, so one comparison shows both that the game screen
    // opened and that nothing else stayed.
    for (BaseModule::Windows::Window* window : BaseModule::Windows::WindowsManager::Instance()->OpenWindows())
        open.push_back(window->id);
    EXPECT_EQ(open, std::vector<int32_t>{WindowId(WindowType::Game)}) << "the lobby does not pile up";
    EXPECT_EQ(Find(kLobby), nullptr) << "closed and destroyed, not hidden";
    EXPECT_FALSE(Find("LobbyController")->ActiveSelf()) << "its stage is hidden with it";
    EXPECT_NE(LobbyController::Instance(), nullptr) << "the lobby controller outlives its windows";
}

TEST_F(LobbyWindowTest, TheChoosePlanePopUpClosesBackToTheLobbyAndAPlaneEntryShowsItsRanges) {
    Start();
    // Nothing in the day's flow opens it; a designer may show it, and its close button brings the
    // lobby back.
    Lobby("MainLobby").SetActive(false);
    // Sets by hand the state an opened pop-up would have, main lobby off and pop-up on, so the
    // close button has both flags to turn back.
    Lobby("ChoosePlanePopup").SetActive(true);
    Tap("ChoosePlanePopup/Card/CloseButton");
    EXPECT_FALSE(Lobby("ChoosePlanePopup").ActiveSelf());
    EXPECT_TRUE(Lobby("MainLobby").ActiveSelf());

    PlaneConfig plane{"EVENING FLIGHT", {3, 9}, {15, 45}};
    int applied = 0;
    // The entry is made under the content object while the pop-up is closed, so its fields are
    // checked before it is ever visible.
    Engine::GameObject* copy = Engine::Instantiate(_game->Host().Templates().Get("PlaneItem"),
                                                   &Lobby("ChoosePlanePopup/Card/Pages/Viewport/Content"));
    auto* item = copy->GetComponent<PlaneItem>();
    item->Initialize(plane, [&] { ++applied; });
    EXPECT_EQ(item->name->text, "EVENING FLIGHT");
    EXPECT_EQ(item->passengersText->text, "3-9");
    EXPECT_EQ(item->rewardText->text, "15-45");
    EXPECT_EQ(item->PlaneConfig().passenersRange.max, 9);
    // The pop-up was closed above and a hidden button cannot be tapped, so it is shown again and
    // given two frames first.
    Lobby("ChoosePlanePopup").SetActive(true);
    _game->Frames(2);
    Tap(item->applyButton->Owner());
    EXPECT_EQ(applied, 1) << "the apply button runs the entry's action";
}

}  // namespace
}  // namespace Checkpoint::Lobby
