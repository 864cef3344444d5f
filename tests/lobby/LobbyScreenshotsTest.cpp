// The lobby in the window (offscreen): the real scene, taps through the input path, and a screenshot
// of the lobby and of each store pop-up, checked for what a player must see at a glance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/GameHost.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/math/Color32.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game-support/WindowedGame.h"

namespace Checkpoint::Lobby {
namespace {

using Engine::Color32;
using Engine::InputEvent;

/// How many distinct colours (coarsely binned) a grid of points in a logical rectangle shows.
size_t ColoursIn(const Engine::SdlRenderer& renderer, Engine::Rect area) {
    std::set<int> bins;
    for (float y = area.y + 3; y < area.y + area.height; y += 6)
        for (float x = area.x + 3; x < area.x + area.width; x += 6) {
            Color32 c = renderer.ReadPixel({x, y});
            bins.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
        }
    return bins.size();
}

class LobbyScreenshotsTest : public testing::Test, protected Testing::WindowedGame {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    /// Starts the game in the lobby, in a language, with coins and one hat bought.
    void Launch(const std::string& language) {
        Store().SetInt(PreferenceKeys::LicenseAgreementShown, 1);
        Store().SetInt(PreferenceKeys::Coins, 260);
        Store().SetString(PreferenceKeys::PurchasedItems, "4 0 8 22 17 9");
        Start(language);
        Frames(3);
    }

    void Tap(const std::string& path) { Click("WindowsManager/Lobby/" + path, 1); }

    /// Saves the next frame's picture and checks that the given areas are drawn in more than one colour.
    void Capture(const std::string& name, std::initializer_list<Engine::Rect> busyAreas) {
        std::filesystem::path path = Testing::ScreenshotFolder("lobby-screenshots") / name;
        std::vector<Engine::Rect> areas(busyAreas);
        WindowedGame::Capture(path, [path, areas](const Engine::SdlRenderer& renderer) {
            EXPECT_GT(ColoursIn(renderer, {0, 0, 1080, 1920}), 8u)
                << path << ": the screen is not one flat colour";
            for (const Engine::Rect& area : areas)
                EXPECT_GT(ColoursIn(renderer, area), 2u)
                    << path << ": something is drawn at " << area.x << "," << area.y;
        });
    }
};

TEST_F(LobbyScreenshotsTest, TheLobbyAndEachStorePopUpAreDrawn) {
    Engine::LogCapture log;
    Launch("en");
    // The top bar, the stage with the desk, the store buttons, the play button.
    Capture("0-lobby.png",
            {{96, 1700, 888, 120}, {200, 900, 700, 500}, {48, 560, 984, 230}, {96, 120, 888, 270}});

    Tap("MainLobby/StoreButtons/DeskButton");
    Frames(15);
    Capture("1-desk-store.png", {{100, 1050, 880, 500}, {60, 280, 960, 300}, {240, 108, 600, 150}});
    Tap("DeskPopup/DoneButton");
    Frames(15);

    Tap("MainLobby/StoreButtons/DetectorButton");
    Frames(15);
    Capture("2-detector-store.png", {{300, 1050, 480, 560}, {60, 280, 960, 300}});
    Tap("DetectorPopup/DoneButton");
    Frames(15);

    Tap("MainLobby/StoreButtons/OfficerButton");
    Frames(15);
    Capture("3-officer-store.png", {{300, 1150, 480, 400}, {72, 716, 936, 126}, {72, 298, 936, 330}});
    Tap("OfficerPopup/Tabs/HatToggle");
    Frames(3);
    Capture("4-officer-hats.png", {{72, 298, 936, 330}});

    for (const Engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, Engine::LogLevel::Info)
            << "every sprite, trigger and clip is known: " << line.text;
}

TEST_F(LobbyScreenshotsTest, InRussianTheLongerWordsStillFit) {
    Launch("ru");
    Capture("5-lobby-ru.png", {{48, 560, 984, 230}, {96, 120, 888, 270}});
    Tap("MainLobby/StoreButtons/OfficerButton");
    Frames(15);
    Capture("6-officer-store-ru.png", {{72, 716, 936, 126}, {240, 108, 600, 150}});
    EXPECT_EQ(Engine::Scene::Current()
                  ->Find("WindowsManager/Lobby/OfficerPopup/Tabs/HatToggle/Label")
                  ->GetComponent<Engine::Text>()
                  ->text,
              "ФУРАЖКА");
}

}  // namespace
}  // namespace Checkpoint::Lobby
