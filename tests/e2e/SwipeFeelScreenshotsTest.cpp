// The swipe felt before it decides, drawn: a finger held part of the way right at the desk, in the
// window (SDL's offscreen driver), with the passport moved and tilted and the approve cue beside it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/PreferenceKeys.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "game-support/WindowedGame.h"
#include "gameplay/GameController.h"

namespace Checkpoint {
namespace {

class SwipeFeelScreenshotsTest : public testing::Test, protected Testing::WindowedGame {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

TEST_F(SwipeFeelScreenshotsTest, AHeldFingerMovesThePassportAndShowsTheWayItWouldGo) {
    using Type = Engine::InputEvent::Type;
    Store().SetInt(PreferenceKeys::LicenseAgreementShown, 1);
    Start("en");
    Frames(2);
    Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(RunUntil([this] { return Host().GetScene().Find("WindowsManager/ProhibitedItems") != nullptr; }));
    Frames(5);
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(RunUntil([] { return GameController::Instance()->CanAction(); }));
    Frames(15);

    Engine::Vector2 from{540, 700};
    Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
    Frame();
    Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerMove, from + Engine::Vector2{55, 0}));
    Frames(2);
    Engine::GameObject* cue = Host().GetScene().Find("GameController/Passport/ApproveCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_TRUE(cue->ActiveInHierarchy());
    Capture(Testing::ScreenshotFolder("screen-screenshots") / "swipe-held-right.png",
            [](const Engine::SdlRenderer&) {});
    Host().Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, from + Engine::Vector2{55, 0}));
    Frames(30);
    EXPECT_TRUE(GameController::Instance()->CanAction()) << "released short: nobody decided";
}

}  // namespace
}  // namespace Checkpoint
