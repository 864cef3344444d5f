// The moments where the game explains itself, in the window (offscreen) at half size, in both
// languages: the prohibited kinds by name with their items, a wrong decision with its reason, the
// result with its counts, and the store with an item too dear. scripts/screenshots.sh writes them
// under build/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "data/UserData.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/math/Color32.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game-support/WindowedGame.h"
#include "gameplay/GameController.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

bool IsOpen(WindowType id) {
    return BaseModule::Windows::WindowsManager::Instance()->GetOpennedWindow(static_cast<int32_t>(id)) != nullptr;
}

/// Whether any pixel of the logical rectangle is near `colour`.
bool Shows(const Engine::SdlRenderer& renderer, Engine::Rect area, Engine::Color32 colour) {
    for (float y = area.y; y < area.y + area.height; y += 3)
        for (float x = area.x; x < area.x + area.width; x += 3) {
            Engine::Color32 c = renderer.ReadPixel({x, y});
            if (std::abs(c.r - colour.r) < 40 && std::abs(c.g - colour.g) < 40 && std::abs(c.b - colour.b) < 40)
                return true;
        }
    return false;
}

class RulesInWordsScreenshotsTest : public testing::TestWithParam<const char*>, protected Testing::WindowedGame {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void Shot(const std::string& name, std::function<void(const Engine::SdlRenderer&)> check = {}) {
        WindowedGame::Capture(Testing::ScreenshotFolder("rules-in-words") / (std::string(GetParam()) + "-" + name),
                              std::move(check));
    }

    Engine::Rect RectAt(const std::string& path) {
        return Engine::RectLayout::ScreenRectOf(*Host().GetScene().Find(path));
    }
};

TEST_P(RulesInWordsScreenshotsTest, TheGameExplainsItsRulesAndPricesInWords) {
    Store().SetInt(PreferenceKeys::LicenseAgreementShown, 1);
    Start(GetParam());
    Frames(3);

    // The store: 130 coins do not buy the dearest desk; a tap shakes it and says so.
    UserData::Instance().SetCoins(130);
    Click("WindowsManager/Lobby/MainLobby/StoreButtons/DeskButton", 15);
    Click("WindowsManager/Lobby/DeskPopup/List/Desktop4", 8);
    EXPECT_TRUE(Host().GetScene().Find("WindowsManager/Lobby/DeskPopup/List/Desktop4/Lock")->ActiveSelf());
    EXPECT_TRUE(Host().GetScene().Find("WindowsManager/Lobby/DeskPopup/List/Desktop4/NotEnough")->ActiveSelf());
    Engine::Rect price = RectAt("WindowsManager/Lobby/DeskPopup/List/Desktop4/PricePlate/Price");
    Shot("store-too-dear.png", [price](const Engine::SdlRenderer& renderer) {
        EXPECT_TRUE(Shows(renderer, price, {255, 76, 36, 255})) << "the price in the warning colour";
    });
    Click("WindowsManager/Lobby/DeskPopup/DoneButton", 10);

    // Three kinds, each named, with all of its items.
    Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }));
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    OpenWindow(LiveWindowsManager(), WindowType::ProhibitedItems,
               Windows::ProhibitedItemsWindow::WindowParameters{
                   {ItemType::Weapon, ItemType::Tools, ItemType::Animals}, nullptr});
    Frames(12);
    Shot("prohibited-three-kinds.png");
    Click("WindowsManager/ProhibitedItems/Card/OkButton");

    // The first passenger decided wrongly, then every one right, to the result.
    GameController* checkpoint = GameController::Instance();
    bool first = true;
    while (!IsOpen(WindowType::Result)) {
        ASSERT_TRUE(RunUntil([&] { return checkpoint->CanAction() || IsOpen(WindowType::Result); }));
        if (IsOpen(WindowType::Result))
            break;
        Frames(15);
        const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
        bool reject = std::find(prohibited.begin(), prohibited.end(), checkpoint->CurrentPassenger()->ItemType()) !=
                      prohibited.end();
        Swipe(first ? reject : !reject);
        if (first) {
            Frames(12);
            EXPECT_FALSE(Host().GetScene().Find("WindowsManager/Game/Bulb/Bubble/Reason")->GetComponent<Engine::Text>()->text.empty());
            Shot("wrong-decision.png");
        }
        first = false;
    }
    Frames(25);
    Shot("result-counts.png");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RulesInWordsScreenshotsTest, testing::Values("ru", "en"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace Checkpoint
