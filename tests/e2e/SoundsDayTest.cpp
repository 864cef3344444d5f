// What is heard, headless through the real input path: a day with a wanted person played from the
// lobby to the lobby, the store, and the settings pop-up that turns sound off and on again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/tools/VibroController.h"
#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"
#include "screens/GameWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

using Strings = std::vector<std::string>;

bool IsOpen(const std::string& name) {
    for (BaseModule::Windows::Window* window : BaseModule::Windows::WindowsManager::Instance()->OpenWindows())
        if (WindowTypeName(window->id) == name)
            return true;
    return false;
}

int32_t Stars() {
    auto* screen =
        dynamic_cast<const Windows::GameWindow*>(GetOpennedWindow(LiveWindowsManager(), WindowType::Game));
    return screen ? screen->StarsCount() : 0;
}

/// Day 3 (the first with a wanted person) with 100 coins: enough for the second desk, not the last.
Engine::MemoryPreferenceStore& DayThree(Engine::MemoryPreferenceStore& store, bool sounds) {
    store.SetInt(PreferenceKeys::CurrentLevel, 3);
    store.SetInt(PreferenceKeys::Coins, 100);
    store.SetInt(PreferenceKeys::SoundsEnabled, sounds ? 1 : 0);
    return store;
}

class SoundsTest : public testing::Test {
protected:
    explicit SoundsTest(bool sounds = true)
        : game(CHECKPOINT_SOURCE_DIR "/resources", &DayThree(store, sounds)) {}

    /// The effects asked for since the last call, after a second more of frames (every effect
    /// waiting its turn has played by then).
    Strings Heard() {
        game.Frames(60);
        const Strings& all = game.Backend().Effects();
        Strings recent(all.begin() + static_cast<long>(_heard), all.end());
        _heard = all.size();
        return recent;
    }

    /// Plays the day through the screens: the first passenger who is not the wanted person is
    /// decided wrong, every other one right. Returns what each decision was followed by, in order.
    std::vector<Strings> PlayTheDay(std::vector<Strings>& expected) {
        std::vector<Strings> heard;
        GameController* checkpoint = GameController::Instance();
        bool wrongDone = false;
        while (!IsOpen("Result")) {
            if (!game.RunUntil([&] { return checkpoint->CanAction() || IsOpen("Result"); }, 60) ||
                IsOpen("Result"))
                break;
            game.Frames(10);
            const Units::Passenger* passenger = checkpoint->CurrentPassenger();
            const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
            bool wanted = passenger->passengerName == checkpoint->MostWantedPassengerName();
            bool reject = wanted || std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) !=
                                        prohibited.end();
            bool right = wanted || wrongDone;
            wrongDone = true;
            bool letThrough = right ? !reject : reject;
            int32_t starsBefore = Stars();
            game.Swipe(letThrough);
            game.Frames(1);

            Strings expect{letThrough ? "let-through" : "turned-back", right ? "right" : "wrong"};
            if (Stars() > starsBefore)
                expect.push_back("star");
            if (wanted) {
                // The arrest plays out, then the caught pop-up opens and stops the game until it
                // is closed.
                expect.push_back("stamp");
                EXPECT_TRUE(game.RunUntil([] { return IsOpen("MostWantedCaptured"); }, 30));
                expect.push_back("caught");
                heard.push_back(Heard());
                expected.push_back(expect);
                game.Click("WindowsManager/MostWantedCaptured/Card/OkButton");
                expect = {"coins"};  // the bonus, and no button tick over it
            } else {
                expect.push_back("stamp");
            }
            heard.push_back(Heard());
            expected.push_back(expect);
        }
        return heard;
    }

    Engine::MemoryPreferenceStore store;
    ::Testing::HeadlessGame game;

private:
    size_t _heard = 0;
};

TEST_F(SoundsTest, EachMomentOfADayAndTheStoreIsHeardWithItsOwnEffectOneAtATime) {
    game.Frames(2);
    EXPECT_EQ(game.Backend().Loop(), "lobby") << "the lobby's quiet loop";
    EXPECT_EQ(Heard(), Strings{});

    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    EXPECT_EQ(Heard(), Strings{"button"});
    EXPECT_EQ(game.Backend().Loop(), "") << "the loop is the lobby's only";
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("MostWanted"); }, 5));
    game.Click("WindowsManager/MostWanted/Card/OkButton");
    EXPECT_EQ(Heard(), (Strings{"button", "button"}));

    std::vector<Strings> expected;
    std::vector<Strings> heard = PlayTheDay(expected);
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(heard, expected);
    // The last passenger walks out and the result screen pays the day.
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("Result"); }, 30));
    EXPECT_EQ(Heard(), (Strings{"day-end", "coins"}));

    game.Click("WindowsManager/Result/Card/NextButton");
    EXPECT_EQ(Heard(), Strings{"button"});
    EXPECT_EQ(game.Backend().Loop(), "lobby") << "back in the lobby, its loop again";

    // The store: moment → effect.
    struct Tap {
        const char* path;
        Strings effects;
    };
    const Tap taps[] = {
        {"WindowsManager/Lobby/MainLobby/StoreButtons/DeskButton", {"button"}},
        {"WindowsManager/Lobby/DeskPopup/List/Desktop4", {"not-enough"}},
        {"WindowsManager/Lobby/DeskPopup/List/Desktop2", {"purchase"}},
        {"WindowsManager/Lobby/DeskPopup/List/Desktop1", {"button"}},  // owned: chosen again
        {"WindowsManager/Lobby/DeskPopup/DoneButton", {"button"}},
        {"WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton", {"button"}},
        {"WindowsManager/Lobby/OfficerPopup/Tabs/HatToggle", {"button"}},  // a tab
        {"WindowsManager/Lobby/OfficerPopup/DoneButton", {"button"}},
    };
    for (const Tap& tap : taps) {
        game.Click(tap.path);
        EXPECT_EQ(Heard(), tap.effects) << tap.path;
    }
}

class SoundsOffTest : public SoundsTest {
protected:
    SoundsOffTest() : SoundsTest(false) {}
};

TEST_F(SoundsOffTest, NothingIsAskedToPlayWhenThePlayerTurnedSoundOff) {
    game.Frames(2);
    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("MostWanted"); }, 5));
    game.Click("WindowsManager/MostWanted/Card/OkButton");
    std::vector<Strings> expected;
    PlayTheDay(expected);
    ASSERT_TRUE(IsOpen("Result"));
    game.Click("WindowsManager/Result/Card/NextButton");
    game.Frames(30);

    EXPECT_EQ(game.Backend().Effects(), Strings{});
    EXPECT_EQ(game.Backend().Loop(), "") << "not even the lobby's loop";
}

TEST_F(SoundsTest, TheSettingsToggleStoresTheFlagsAndStopsAndStartsTheSound) {
    game.Frames(2);
    game.Click("WindowsManager/Lobby/TopBar/SettingsButton");
    ASSERT_TRUE(IsOpen("Settings"));
    EXPECT_EQ(Heard(), Strings{"button"});
    auto checked = [this](const std::string& toggle) {
        Engine::GameObject* mark =
            game.Host().GetScene().Find("WindowsManager/Settings/Card/" + toggle + "/Box/Check");
        return mark && mark->ActiveInHierarchy();
    };
    EXPECT_TRUE(checked("SoundToggle"));
    EXPECT_TRUE(checked("VibrationToggle"));

    game.Click("WindowsManager/Settings/Card/SoundToggle");
    EXPECT_EQ(store.GetInt(PreferenceKeys::SoundsEnabled, -1), 0);
    EXPECT_FALSE(checked("SoundToggle"));
    EXPECT_EQ(game.Backend().Loop(), "") << "the loop stops at once";
    EXPECT_EQ(Heard(), Strings{}) << "and nothing more is heard";
    game.Click("WindowsManager/Settings/Card/VibrationToggle");
    EXPECT_EQ(store.GetInt(PreferenceKeys::VibroEnabled, -1), 0);
    EXPECT_FALSE(BaseModule::Tools::VibroController::Enabled());
    EXPECT_EQ(Heard(), Strings{});

    game.Click("WindowsManager/Settings/Card/SoundToggle");
    EXPECT_EQ(store.GetInt(PreferenceKeys::SoundsEnabled, -1), 1);
    EXPECT_EQ(game.Backend().Loop(), "lobby") << "the loop comes back";
    EXPECT_EQ(Heard(), Strings{"button"}) << "the toggle's own tick says sound is back";
    game.Click("WindowsManager/Settings/Card/DoneButton");
    EXPECT_FALSE(IsOpen("Settings"));

    // Opened again, it shows what is stored; the back key closes it and leaves the lobby.
    game.Click("WindowsManager/Lobby/TopBar/SettingsButton");
    EXPECT_TRUE(checked("SoundToggle"));
    EXPECT_FALSE(checked("VibrationToggle"));
    game.Host().Input().Push(
        Engine::InputEvent::Key(Engine::InputEvent::Type::KeyDown, Engine::KeyCode::Back));
    game.Host().Input().Push(Engine::InputEvent::Key(Engine::InputEvent::Type::KeyUp, Engine::KeyCode::Back));
    game.Frames(2);
    EXPECT_FALSE(IsOpen("Settings"));
    EXPECT_TRUE(IsOpen("Lobby"));
}

}  // namespace
}  // namespace Checkpoint
