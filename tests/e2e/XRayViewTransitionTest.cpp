// The X-ray view opens and closes over a few frames as the checkpoint shows and hides it, played
// through the real scene and input path.
#include <gtest/gtest.h>

#include "base/ui/WindowsManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"
#include "gameplay/XRayViewTransition.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

// Follows one passenger from the scanner to the decision. The view object is switched on and off
// at once, while the camera follows the transition: it comes on as the view opens and goes off
// only when it has fully closed.
TEST(XRayViewTransitionTest, TheViewOpensAndClosesOverAFewFramesNotInOne) {
    ::Testing::HeadlessGame game;
    game.Frames(2);
    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(game.RunUntil(
        [] { return GetOpennedWindow(LiveWindowsManager(), WindowType::ProhibitedItems) != nullptr; }, 60));
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    Engine::GameObject* screen = game.Host().GetScene().Find("GameController/XRayScreen");
    ASSERT_NE(screen, nullptr);
    auto* transition = screen->GetComponent<XRayViewTransition>();
    Engine::Camera* camera = transition->camera.Get();
    const float fullHeight = 0.25f;  // the scene's viewport: the top quarter of the screen
    EXPECT_FALSE(camera->Owner().ActiveSelf()) << "closed until a passenger is at the scanner";

    GameController* checkpoint = GameController::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return transition->view->ActiveSelf(); }, 60));
    // One frame has to move the openness off 0 without reaching 1, which is why both bounds are
    // strict.
    game.Frame();
    EXPECT_TRUE(camera->Owner().ActiveSelf());
    EXPECT_GT(transition->Openness(), 0.0f);
    EXPECT_LT(transition->Openness(), 1.0f) << "opening, not open in one frame";
    EXPECT_LT(camera->viewport.height, fullHeight);
    game.Frames(20);
    // Exact equality: the transition has to land on its end value, not merely come close to it.
    EXPECT_EQ(transition->Openness(), 1.0f);
    EXPECT_FLOAT_EQ(camera->viewport.height, fullHeight);

    // A swipe decides only when the checkpoint can take an action, so the test waits for that
    // first.
    ASSERT_TRUE(game.RunUntil([&] { return checkpoint->CanAction(); }, 60));
    game.Swipe(true);
    EXPECT_FALSE(transition->view->ActiveSelf());
    EXPECT_TRUE(camera->Owner().ActiveSelf()) << "closing, not gone in one frame";
    EXPECT_LT(transition->Openness(), 1.0f);
    // The same 20 frames that were enough for opening have to be enough for closing, and the
    // camera is off at the end.
    game.Frames(20);
    EXPECT_EQ(transition->Openness(), 0.0f);
    EXPECT_FALSE(camera->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Checkpoint
