// The screens of a first start and a third day in the window (offscreen), with a screenshot of each
// moment a player must read at a glance, written under the test's working directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "catalogue/GameConfig.h"
#include "data/UserData.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/math/Color32.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "game-support/WindowedGame.h"
#include "gameplay/GameController.h"
#include "screens/GameWindow.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/MostWantedWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

using Engine::Color32;
using Engine::InputEvent;

/// The share of the commonest colour over a grid of the whole picture: near 1 for a flat screen.
float CommonestShare(const Engine::SdlRenderer& renderer) {
    // Counts how often each exact colour occurs among the samples. Nearly equal shades count as
    // different colours, so a gradient does not pass for a flat screen.
    std::map<uint32_t, int> counts;
    int total = 0;
    // Samples every 24 units of the 1080 by 1920 logical picture, starting at 6: 80 rows of 45
    // points, 3600 in all. The total therefore cannot be zero in the division below.
    for (float y = 6; y < 1920; y += 24)
        for (float x = 6; x < 1080; x += 24, ++total) {
            Color32 c = renderer.ReadPixel({x, y});
            // Packs red, green and blue into one key and leaves alpha out: 255, 76, 36 becomes
            // 0xFF4C24.
            ++counts[(uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b];
        }
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    return static_cast<float>(most) / static_cast<float>(total);
}

// Needs strong red and green with weak blue: 255, 200, 40 passes, while white fails on its blue.
bool IsGold(Color32 c) {
    return c.r > 200 && c.g > 150 && c.b < 120;
}

bool IsOpen(int32_t id) {
    return BaseModule::Windows::WindowsManager::Instance()->GetOpennedWindow(id) != nullptr;
}
// Lets the tests use the enum, while the windows manager looks windows up by integer id.
bool IsOpen(WindowType id) {
    return IsOpen(static_cast<int32_t>(id));
}

class ScreensScreenshotsTest : public testing::Test, protected Testing::WindowedGame {
protected:
    // Runs once before the first test of the suite, so the variable is set before Start opens a
    // window. The last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    /// Saves the next frame's picture and checks it is not one flat colour, then runs `check` on it.
    void Capture(const std::string& name, std::function<void(const Engine::SdlRenderer&)> check = {}) {
        // Qualified because this method hides the base one of the same name. The lambda owns its
        // copies of the name and the check, so it does not depend on these parameters when it is
        // called.
        WindowedGame::Capture(Testing::ScreenshotFolder("screen-screenshots") / name,
                              [name, check = std::move(check)](const Engine::SdlRenderer& renderer) {
                                  // With 3600 samples, more than 180 must differ from the
                                  // commonest colour.
                                  EXPECT_LT(CommonestShare(renderer), 0.95f)
                                      << name << " is not one flat colour";
                                  // The default check is empty, and calling an empty std::function
                                  // would throw.
                                  if (check)
                                      check(renderer);
                              });
    }

    /// Decides every passenger right; `atXRay(decided)` runs while each waits at the scanner.
    void PlayDay(const std::function<void(int)>& atXRay, const std::function<void()>& onCaught) {
        GameController* checkpoint = GameController::Instance();
        // The counter holds the decisions already made, so atXRay(2) runs while the third
        // passenger waits.
        for (int decided = 0; !IsOpen(WindowType::Result); ++decided) {
            // A failure here returns from PlayDay only, not from the test. The flags the caller
            // checks afterwards show whether its pictures were taken.
            ASSERT_TRUE(RunUntil([&] { return checkpoint->CanAction() || IsOpen(WindowType::Result); }));
            if (IsOpen(WindowType::Result))
                break;
            Frames(15);
            atXRay(decided);
            const Units::Passenger* passenger = checkpoint->CurrentPassenger();
            const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
            // Worked out before the swipe, because the passenger may be gone by the time the
            // result is used below.
            bool wanted = passenger->passengerName == checkpoint->MostWantedPassengerName();
            bool reject = wanted || std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) !=
                                        prohibited.end();
            Swipe(!reject);
            // Only the wanted person is waited for. If the pop-up never opens, the callback does
            // not run and the caller's flag stays false.
            if (wanted && RunUntil([] { return IsOpen(WindowType::MostWantedCaptured); }))
                onCaught();
        }
    }
};

TEST_F(ScreensScreenshotsTest, EveryScreenOfAFirstStartAndAThirdDayIsDrawn) {
    Start("en");
    Frames(2);
    ASSERT_TRUE(IsOpen(WindowType::License));
    Capture("0-terms.png");
    Click("WindowsManager/License/LicenseToggle");
    Capture("0-terms-accepted.png", [](const Engine::SdlRenderer& renderer) {
        // Pixels are read in logical coordinates. White and grey have equal red and green, so only
        // a clearly green mark passes.
        Color32 mark = renderer.ReadPixel({190, 622});
        EXPECT_GT(mark.g, mark.r + 40) << "the check mark shows in the box";
    });
    Click("WindowsManager/License/PlayButton");
    ASSERT_TRUE(RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }));
    Frames(5);
    Capture("1-prohibited-items.png");
    Click("WindowsManager/ProhibitedItems/Card/OkButton");

    bool dayShot = false;
    PlayDay(
        [&](int decided) {
            // Two decisions are made and the third passenger is at the scanner, enough to light
            // the first star but not the third.
            if (decided == 2 && !dayShot) {
                Capture("2-day-star-bar-xray.png", [](const Engine::SdlRenderer& renderer) {
                    EXPECT_TRUE(IsGold(renderer.ReadPixel({370, 1241})))
                        << "two right of at most eight light star 1";
                    EXPECT_FALSE(IsGold(renderer.ReadPixel({790, 1241}))) << "star 3 waits for a perfect day";
                });
                dayShot = true;
            }
        },
        [] {});
    // Fails if the day ended before a third passenger reached the scanner, in which case the star
    // checks never ran.
    EXPECT_TRUE(dayShot);
    Frames(20);
    Capture("5-result.png", [](const Engine::SdlRenderer& renderer) {
        EXPECT_TRUE(IsGold(renderer.ReadPixel({795, 1090}))) << "a perfect day lights the third star";
    });
    Click("WindowsManager/Result/Card/NextButton");

    // Straight to day 3, from the lobby's play.
    UserData::Instance().SetCurrentLevel(3);
    Frames(5);
    Capture("6-lobby-after-next.png");
    Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }));
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(IsOpen(WindowType::MostWanted));
    Frames(5);
    Capture("3-wanted.png");
    Click("WindowsManager/MostWanted/Card/OkButton");
    bool caughtShot = false;
    // PlayDay calls atXRay without testing it, so a lambda that does nothing is passed instead of
    // an empty function.
    PlayDay([](int) {},
            [&] {
                Frames(5);
                Capture("4-caught.png");
                caughtShot = true;
                // Closed inside the callback, because the day stands still until then and PlayDay
                // is waiting to go on.
                Click("WindowsManager/MostWantedCaptured/Card/OkButton");
            });
    EXPECT_TRUE(caughtShot);
}

// The assertions only rule out a flat picture; whether the longer texts fit is to be seen in the
// saved pictures.
TEST_F(ScreensScreenshotsTest, TheLongerRussianTextsFitTheTermsAndTheOpeningPopups) {
    Start("ru");
    Frames(2);
    Capture("ru-0-terms.png");
    Click("WindowsManager/License/LicenseToggle");
    Click("WindowsManager/License/PlayButton");
    ASSERT_TRUE(RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }));
    Frames(5);
    Capture("ru-1-prohibited-items.png");
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    // Opened directly with sample values, so the picture needs no day with a wanted person to be
    // played first.
    OpenWindow(LiveWindowsManager(), WindowType::MostWanted,
               Windows::MostWantedWindow::WindowParameters{"Anna", 50, {}});
    Frames(5);
    Capture("ru-3-wanted.png");
    CloseWindow(LiveWindowsManager(), WindowType::MostWanted);
    OpenWindow(LiveWindowsManager(), WindowType::MostWantedCaptured,
               Windows::MostWantedCapturedWindow::WindowParameters{"Anna", 50});
    Frames(5);
    Capture("ru-4-caught.png");
    CloseWindow(LiveWindowsManager(), WindowType::MostWantedCaptured);
    // The caught pop-up stops game time and its button starts it again. It was closed here without
    // that button, so the scale is set back by hand for the screens that follow.
    Engine::Time::SetTimeScale(1);
    // Two stars, so this picture shows a day that was not perfect, unlike the English one.
    OpenWindow(LiveWindowsManager(), WindowType::Result,
               Windows::ResultWindow::WindowsParameters{2, GameConfig::Load().planes[1]});
    Frames(5);
    Capture("ru-5-result.png");
    // Screens made after the table has loaded speak Russian: the lobby after a day, and the terms
    // screen opened again (the first screen of a run keeps its designed texts).
    Click("WindowsManager/Result/Card/NextButton");
    Frames(5);
    Capture("ru-6-lobby.png");
    OpenWindow(LiveWindowsManager(), WindowType::License);
    Frames(5);
    Capture("ru-7-terms.png");
}

}  // namespace
}  // namespace Checkpoint
