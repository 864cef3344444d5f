// Whole days at the checkpoint of the main scene, headless, decided with swipes through the input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/ui/WindowsManager.h"
#include "engine/core/Random.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"
#include "gameplay/MovableUnit.h"
#include "gameplay/Passenger.h"
#include "gameplay/Waypoint.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

using Units::MovableUnit;
using Units::Passenger;
using Waypoints::Waypoint;

// The last waypoint in the order the search returns them is taken as the end of the route. A
// container without waypoints gives nullptr.
Waypoint* LastWaypointUnder(const Engine::Ref<Engine::GameObject>& container) {
    std::vector<Waypoint*> waypoints = container->GetComponentsInChildren<Waypoint>(true);
    return waypoints.empty() ? nullptr : waypoints.back();
}

// One entry is added for each onMakeChoose event, so entry i belongs to the i-th passenger judged.
struct Decision {
    std::string passengerName;
    bool approved;
    bool correct;
};

/// One day of five passengers with a wanted person and two prohibited kinds, played to its end.
class CheckpointDayTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the same day come up on every run. The game itself already exists
        // here, since the member `run` is built before SetUp.
        Engine::Random::InitState(20240611);
        game = GameController::Instance();
        ASSERT_NE(game, nullptr) << "the main scene has a game controller";
        // A day is played without the lobby over it, as when the game screen replaces the lobby.
        CloseWindow(LiveWindowsManager(), WindowType::Lobby);
        game->Owner().SetActive(true);
        ASSERT_NE(game->policeman.Get(), nullptr);
        policeman = game->policeman.Get();

        // These are counters and not flags, so an event that fires twice shows up as 2 and fails
        // the checks for 1.
        game->onInitialAnimFinished.Add([this] { ++openings; });
        game->onGameFinished.Add([this] { ++finishes; });
        game->onMakeChoose.Add([this](bool approved, const std::string& name, ItemType item) {
            // The game screen's rule: the wanted person is turned back whatever they carry, anyone
            // else is let through exactly when the item is allowed.
            const std::vector<ItemType>& prohibited = game->ProhibitedItems();
            bool isProhibited = std::find(prohibited.begin(), prohibited.end(), item) != prohibited.end();
            // For anyone but the wanted person, approving an allowed item gives true != false,
            // which is correct, and approving a prohibited one gives true != true, which is wrong.
            // The verdict goes back to the game, where PlayDay reads it through IsCorrect.
            bool correct = name == game->MostWantedPassengerName() ? !approved : approved != isProhibited;
            game->SetIsCorrect(correct);
            decisions.push_back({name, approved, correct});
        });
        // Both lanes are watched because a passenger leaves through just one of them. The count is
        // read inside the handler, so it must already have dropped by then for the first entry to
        // be 4.
        for (Waypoint* control : {game->approveControllWaypoint.Get(), game->rejectControlWaypoint.Get()})
            control->onExit.Add([this](MovableUnit*) { lefts.push_back(game->PassengersLefts()); });
        policeman->WayPointReached.Add([this](Waypoint* w) { policeSteps.push_back(w); });
    }

    // Being assigned to the post is not enough: he must also stand still and exactly on its
    // position. `post` has to be set after each LoadLevel before this is called.
    bool PolicemanAtPost() const {
        return policeman->CurrentWaypoint() == post && !policeman->IsMoving() &&
               policeman->GetTransform().Position() == post->GetTransform().Position();
    }

    /// Plays the day; `wrong` turns every decision around.
    void PlayDay(bool wrong) {
        game->LoadLevel(5, 2, true);
        ASSERT_EQ(game->PassengersLefts(), 5);
        // Read before StartGame, while he still stands where the level put him.
        post = policeman->CurrentWaypoint();
        ASSERT_NE(post, nullptr);
        ASSERT_FALSE(game->MostWantedPassengerName().empty());
        // The list is taken before anyone moves off and serves as the expected queue order for the
        // whole day.
        std::vector<Passenger*> day = game->passengersContainer->GetComponentsInChildren<Passenger>(true);
        ASSERT_EQ(day.size(), 5u);

        ASSERT_TRUE(run.RunUntil([this] { return openings == 1; }, 30)) << "the opening animation ends";
        game->StartGame();

        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("passenger " + std::to_string(i));
            ASSERT_TRUE(run.RunUntil([this] { return game->CanAction(); }, 60))
                << "a passenger reaches the X-ray";
            ASSERT_TRUE(PolicemanAtPost()) << "the policeman waits at his post";
            Passenger* passenger = game->CurrentPassenger();
            ASSERT_NE(passenger, nullptr);
            EXPECT_EQ(passenger, day[static_cast<size_t>(i)]) << "passengers come in queue order";
            const std::vector<ItemType>& prohibited = game->ProhibitedItems();
            // Worked out before the swipe, because the current passenger may change once a
            // decision is made. It applies the same rule as the handler in SetUp, so the two must
            // be changed together.
            bool reject =
                passenger->passengerName == game->MostWantedPassengerName() ||
                std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) != prohibited.end();
            bool approve = wrong ? reject : !reject;
            // Cleared for each passenger, so the steps checked below belong to this rejection
            // alone.
            policeSteps.clear();
            run.Swipe(approve);
            // No frames are run between the swipe and this check by the test itself, so the
            // decision must be there when Swipe returns.
            ASSERT_EQ(decisions.size(), static_cast<size_t>(i + 1)) << "the swipe decided";
            EXPECT_EQ(decisions.back().passengerName, passenger->passengerName);
            EXPECT_EQ(decisions.back().approved, approve);
            EXPECT_EQ(game->IsCorrect(), !wrong);

            // Only a rejection sends the policeman out. The two waits follow the order of events:
            // first the passenger is taken off the X-ray, then the policeman walks back.
            if (!approve) {
                EXPECT_TRUE(policeman->IsMoving()) << "the policeman sets off for the rejected passenger";
                ASSERT_TRUE(run.RunUntil([this] { return game->CurrentPassenger() == nullptr; }, 30))
                    << "the arrest ends";
                ASSERT_TRUE(run.RunUntil([this] { return PolicemanAtPost(); }, 30))
                    << "he returns to his post";
                ASSERT_FALSE(policeSteps.empty());
                EXPECT_GE(policeSteps.size(), 2u) << "he walked to the passenger before finishing his round";
                EXPECT_EQ(policeSteps.back(), game->policemanFinishWaypoint.Get());
            }
        }

        Waypoint* approveEnd = LastWaypointUnder(game->approveWaypointsContainer);
        Waypoint* rejectEnd = LastWaypointUnder(game->rejectWaypointsContainer);
        ASSERT_TRUE(run.RunUntil(
            [&] { return std::none_of(day.begin(), day.end(), [](Passenger* p) { return p->IsMoving(); }); },
            60));
        // The extra frames give a late second finish or a surplus exit the time to show up in the
        // counts below.
        run.Frames(120);
        EXPECT_EQ(lefts, (std::vector<int>{4, 3, 2, 1, 0}));
        EXPECT_EQ(game->PassengersLefts(), 0);
        EXPECT_EQ(finishes, 1);
        for (size_t i = 0; i < day.size(); ++i) {
            SCOPED_TRACE(day[i]->passengerName);
            // Pairing day[i] with decisions[i] relies on the queue order checked in the loop
            // above.
            EXPECT_EQ(day[i]->CurrentWaypoint(), decisions[i].approved ? approveEnd : rejectEnd)
                << "each passenger walked its exit route to the end";
            EXPECT_FALSE(day[i]->IsMoving());
        }
        EXPECT_TRUE(PolicemanAtPost());
    }

    Testing::HeadlessGame run;
    // The pointers below are borrowed from the running game; the fixture never deletes them.
    GameController* game = nullptr;
    MovableUnit* policeman = nullptr;
    Waypoint* post = nullptr;
    int openings = 0;
    int finishes = 0;
    std::vector<Decision> decisions;
    std::vector<int> lefts;
    std::vector<Waypoint*> policeSteps;
};

TEST_F(CheckpointDayTest, ADayDecidedRightEscortsEveryRejectedPassengerAndEndsOnce) {
    PlayDay(false);
    // Makes sure the day really went through the arrest branch of PlayDay, which a day of
    // approvals alone would skip.
    EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const Decision& d) {
        return !d.approved;
    })) << "the wanted person at least is turned back";
    EXPECT_TRUE(std::all_of(decisions.begin(), decisions.end(), [](const Decision& d) { return d.correct; }));
}

TEST_F(CheckpointDayTest, ADayDecidedWrongStillSendsEveryoneThroughTheChosenExit) {
    PlayDay(true);
    // With every decision turned around, the wanted person is the one certain approval, whatever
    // items the seed dealt out.
    EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const Decision& d) { return d.approved; }))
        << "the wanted person at least is let through";
    EXPECT_TRUE(
        std::none_of(decisions.begin(), decisions.end(), [](const Decision& d) { return d.correct; }));
}

TEST_F(CheckpointDayTest, TurningEveryoneBackAsFastAsTheyArriveNeverStallsTheDay) {
    // The policeman must be back at his post before the next passenger can be judged, however fast
    // the player swipes: a rejection while he is still walking would send him past his round.
    for (uint32_t seed : {7u, 11u, 20240611u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Random::InitState(seed);
        // All three days run in the same game, so the counters go back to 0 before loading. A
        // leftover 1 would end the waits below at once, before the new day had opened or finished.
        finishes = 0;
        openings = 0;
        game->LoadLevel(6, 1, false);
        // Read again for each level, since PolicemanAtPost compares against it.
        post = policeman->CurrentWaypoint();
        ASSERT_TRUE(run.RunUntil([this] { return openings == 1; }, 30));
        game->StartGame();
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(run.RunUntil([this] { return game->CanAction(); }, 60)) << "passenger " << i;
            EXPECT_TRUE(PolicemanAtPost()) << "passenger " << i;
            // Unlike PlayDay, nothing here waits for the arrest to end. CanAction alone has to
            // hold back the next swipe until the policeman has returned.
            run.Swipe(false);
        }
        ASSERT_TRUE(run.RunUntil([this] { return finishes == 1; }, 60)) << "the day ends";
        // The last arrest may outlast the end of the day, so he is given time to get back before
        // the next level loads.
        ASSERT_TRUE(run.RunUntil([this] { return PolicemanAtPost(); }, 30));
    }
}

}  // namespace
}  // namespace Checkpoint
