// Watches a day in the window (offscreen): the real scene, swipes through the input path, and
// screenshots of the moments a player should understand at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "engine/anim/AnimationController.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/math/Color32.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "game-support/WindowedGame.h"
#include "gameplay/GameController.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

using Engine::Color32;
using Engine::InputEvent;
using Engine::Vector2;

// Plays one five-passenger day in a game window and checks what is drawn at chosen moments. The
// fixture stores the agreed licence and starts the game, then the test activates the checkpoint,
// subscribes to its events and drives it frame by frame. The test is also the judge: its handler
// answers each choice with SetIsCorrect, while the main loop applies the same rule beforehand to
// pick the swipe. Pictures are requested through Capture, so their checks run on the following
// frame and not at the call.
constexpr int kMaxFrames = 6000;
// The X-ray camera's viewport: the top quarter of the 1080 x 1920 logical screen.
constexpr float kXRayBottom = 1920 * 0.75f;
const Color32 kXRayBackground{0x0B, 0x1A, 0x33, 0xFF};

// Compares each colour channel on its own and ignores alpha.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

/// The share of a grid of points in a logical rectangle whose pixel passes `test`.
float ShareOf(const Engine::SdlRenderer& renderer, Engine::Rect area,
              const std::function<bool(Color32)>& test) {
    // Samples sit 8 pixels apart, starting 4 inside the edge: a 60 x 60 area gives 7 x 7 = 49
    // points. An area too small for a single point yields 0 and avoids a division by zero.
    int hits = 0;
    int total = 0;
    for (float y = area.y + 4; y < area.y + area.height; y += 8)
        for (float x = area.x + 4; x < area.x + area.width; x += 8, ++total)
            hits += test(renderer.ReadPixel({x, y})) ? 1 : 0;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0;
}

// With a tolerance of 6, a red of 0xD5 accepts 0xCF to 0xDB. A floor colour missing from this list
// would count as part of a figure in the escort check.
bool IsFloor(Color32 c) {
    for (Color32 floor :
         {Color32{0xD5, 0xDB, 0xE0, 0xFF}, Color32{0xC3, 0xCA, 0xD0, 0xFF}, Color32{0xC9, 0xD8, 0xCC, 0xFF}})
        if (Near(c, floor, 6))
            return true;
    return false;
}

/// Logical screen position of a world point, for the main camera at the origin (100 pixels a unit).
Vector2 OnScreen(const Engine::GameObject& object) {
    // The world origin lands on the screen's centre and y grows upwards, so the world point (1,
    // -2) becomes (640, 760).
    Engine::Vector3 p = object.GetTransform().Position();
    return {540 + p.x * 100, 960 + p.y * 100};
}

class DayScreenshotsTest : public testing::Test, protected Testing::WindowedGame {
protected:
    // Runs before the fixture is constructed, so the driver is chosen before Start() opens the
    // window.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    DayScreenshotsTest() {
        // Must be stored before Start(), so that the game finds the terms already agreed when it
        // comes up.
        Store().SetInt(PreferenceKeys::LicenseAgreementShown, 1);
        Start();
    }

    /// Runs `check` on the next frame's picture before it is shown, and saves that picture.
    void Capture(const std::string& name, std::function<void(const Engine::SdlRenderer&)> check) {
        WindowedGame::Capture(Testing::ScreenshotFolder("day-screenshots") / name, std::move(check));
        ++_shots;
    }

    int _shots = 0;
};

TEST_F(DayScreenshotsTest, ADayPlayedWithSwipesShowsTheXRayAndTheEscortAndEnds) {
    // Created before the day begins, because the last loop of the test checks the level of every
    // line captured here.
    Engine::LogCapture log;
    Engine::GameObject* checkpoint = Host().GetScene().Find("GameController");
    ASSERT_NE(checkpoint, nullptr);
    // A day is played without the lobby over it, as when the game screen replaces the lobby.
    CloseWindow(LiveWindowsManager(), WindowType::Lobby);
    checkpoint->SetActive(true);
    GameController* game = GameController::Instance();
    ASSERT_NE(game, nullptr);

    bool opened = false;
    // A count and not a flag, so that two endings within one frame would fail the check after the
    // loop.
    int finished = 0;
    int rejected = 0;
    game->onInitialAnimFinished.Add([&] { opened = true; });
    game->onGameFinished.Add([&] { ++finished; });
    game->onMakeChoose.Add([&](bool approved, const std::string& name, ItemType item) {
        bool prohibited = std::find(game->ProhibitedItems().begin(), game->ProhibitedItems().end(), item) !=
                          game->ProhibitedItems().end();
        bool wanted = name == game->MostWantedPassengerName();
        // The wanted person is correct only when rejected, whatever they carry. For others the two
        // flags must differ: rejecting a prohibited item gives false != true, which is correct,
        // and approving it gives true != true, which is not.
        game->SetIsCorrect(wanted ? !approved : approved != prohibited);
        rejected += approved ? 0 : 1;
    });

    game->LoadLevel(5, 2, true);
    ASSERT_EQ(game->PassengersLefts(), 5);
    Capture("0-opening.png", [](const Engine::SdlRenderer&) {});
    int frames = 0;
    // The frame counter is not reset afterwards, so the opening and the day share one budget of
    // kMaxFrames.
    while (!opened && ++frames < kMaxFrames)
        Frame();
    ASSERT_TRUE(opened) << "the airport's opening animation ends";
    game->StartGame();

    auto* policeman = Host().GetScene().Find("GameController/Policeman");
    ASSERT_NE(policeman, nullptr);
    Engine::AnimationController* policeAnimator = policeman->GetComponent<Engine::AnimationController>();
    bool deskShot = false;
    bool escortShot = false;
    bool wasArresting = false;
    // Stays -1 until a first arrest has ended, which keeps the counter below from running.
    int sinceArrest = -1;
    int atXRay = 0;
    while (finished == 0 && ++frames < kMaxFrames) {
        Frame();
        bool arresting = policeAnimator->IsInState("Arrest");
        // The end of an arrest is the frame where the state was "Arrest" on the previous pass and
        // no longer is.
        if (wasArresting && !arresting)
            sinceArrest = 0;
        wasArresting = arresting;
        // The frame that sees the arrest end already counts as 1, so the picture is requested 17
        // frames later, and only once a day.
        if (sinceArrest >= 0 && ++sinceArrest == 18 && !escortShot) {
            Units::Passenger* escorted = game->CurrentPassenger();
            Engine::GameObject* police = policeman;
            Capture("2-escort.png", [police](const Engine::SdlRenderer& renderer) {
                // The position is read when the check runs, so the sampled square matches the
                // pictured frame even though the policeman has moved since the request.
                Vector2 at = OnScreen(*police);
                // Of the 49 points in this square, at least 25 must differ from the floor colours.
                float figure =
                    ShareOf(renderer, {at.x - 30, at.y - 30, 60, 60}, [](Color32 c) { return !IsFloor(c); });
                EXPECT_GT(figure, 0.5f) << "the policeman is drawn where he walks";
            });
            escortShot = true;
            EXPECT_EQ(escorted, nullptr) << "the arrest has moved the rejected passenger on";
        }

        if (!game->CanAction()) {
            // Starting over whenever no decision is possible gives each passenger a full wait of
            // 20 frames in a row.
            atXRay = 0;
            continue;
        }
        // Let the passport open and the scanner show before deciding.
        if (++atXRay < 20)
            continue;
        Units::Passenger* passenger = game->CurrentPassenger();
        ASSERT_NE(passenger, nullptr);
        // Has to agree with the onMakeChoose handler above; otherwise the swipe would be judged
        // wrong.
        bool prohibited = std::find(game->ProhibitedItems().begin(), game->ProhibitedItems().end(),
                                    passenger->ItemType()) != game->ProhibitedItems().end();
        bool reject = prohibited || passenger->passengerName == game->MostWantedPassengerName();
        // Waits for a passenger who carries something, as the check expects an item in the
        // scanner, and asks for the picture before the swipe sends that passenger away.
        if (!deskShot && passenger->ItemType() != ItemType::None) {
            Capture("1-desk-xray.png", [](const Engine::SdlRenderer& renderer) {
                // The strip is 1080 x 480 and gives 135 x 60 = 8100 points. The lower bound
                // catches an empty view, the upper one a view whose background is covered or
                // missing.
                float scanned = ShareOf(renderer, {0, kXRayBottom, 1080, 1920 - kXRayBottom},
                                        [](Color32 c) { return !Near(c, kXRayBackground, 8); });
                EXPECT_GT(scanned, 0.08f) << "the X-ray view shows the passenger and the carried item";
                EXPECT_LT(scanned, 0.9f) << "on the scanner's dark background";
            });
            deskShot = true;
        }
        Swipe(!reject);
        EXPECT_FALSE(game->CanAction()) << "the swipe decided";
    }
    // Also fails with 0 when the frame budget ran out before the day ended.
    ASSERT_EQ(finished, 1) << "the day ends once, after " << frames << " frames";
    EXPECT_EQ(game->PassengersLefts(), 0);
    for (int i = 0; i < 20; ++i)
        Frame();
    Capture("3-finished.png", [](const Engine::SdlRenderer&) {});
    EXPECT_TRUE(deskShot) << "a passenger carrying something stood at the X-ray";
    EXPECT_EQ(escortShot, rejected > 0) << "every day with a rejection shows the escort";
    EXPECT_GT(rejected, 0) << "the wanted person is always turned back";
    // A single warning or error during the day fails the test, even when the pictures pass.
    for (const Engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.level, Engine::LogLevel::Info)
            << "every trigger, clip and sprite of the day is known: " << line.text;
}

}  // namespace
}  // namespace Checkpoint
