// Simulated frames per second of a whole headless day at the checkpoint of the main scene (five
// passengers, two prohibited kinds, a wanted person, every one decided by a swipe through the
// input path), beside as many frames of the bare loop over an empty scene.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "../tests/game-support/HeadlessGame.h"
#include "base/ui/WindowsManager.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "gameplay/GameController.h"
#include "screens/WindowsByType.h"

namespace {

using Checkpoint::GameController;
using Checkpoint::ItemType;

constexpr double kDaySeconds = 300;
constexpr int kMaxSwipes = 50;

/// Plays one day to its end, the policeman back at his post and everyone still; returns its frames.
long PlayDay(Testing::HeadlessGame& run) {
    GameController* game = GameController::Instance();
    long before = run.Frames();
    int finished = 0;
    bool opened = false;
    auto onOpened = game->onInitialAnimFinished.Add([&] { opened = true; });
    auto onFinished = game->onGameFinished.Add([&] { ++finished; });
    game->LoadLevel(5, 2, true);
    Checkpoint::Waypoints::Waypoint* post = game->policeman->CurrentWaypoint();
    if (!run.RunUntil([&] { return opened; }, kDaySeconds))
        throw std::runtime_error("the day never opened");
    Checkpoint::Units::MovableUnit* policeman = game->policeman.Get();
    auto policemanAtPost = [&] { return policeman->CurrentWaypoint() == post && !policeman->IsMoving(); };
    game->StartGame();
    // Each passenger takes one swipe; more than that means swipes are not getting through.
    for (int swipes = 0; finished == 0; ++swipes) {
        if (swipes > kMaxSwipes)
            throw std::runtime_error("the swipes do not reach the checkpoint");
        // Decisions wait for the policeman to be back from the last arrest, as in the day's tests.
        if (!run.RunUntil([&] { return (game->CanAction() && policemanAtPost()) || finished > 0; },
                          kDaySeconds))
            throw std::runtime_error("no passenger reached the X-ray");
        if (finished > 0)
            break;
        const Checkpoint::Units::Passenger* passenger = game->CurrentPassenger();
        const std::vector<ItemType>& prohibited = game->ProhibitedItems();
        bool reject =
            passenger->passengerName == game->MostWantedPassengerName() ||
            std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) != prohibited.end();
        run.Swipe(!reject);
    }
    std::vector<Checkpoint::Units::Passenger*> day =
        game->passengersContainer->GetComponentsInChildren<Checkpoint::Units::Passenger>(true);
    run.RunUntil(
        [&] {
            return policemanAtPost() &&
                   std::none_of(day.begin(), day.end(), [](const auto* p) { return p->IsMoving(); });
        },
        kDaySeconds);
    game->onInitialAnimFinished.Remove(onOpened);
    game->onGameFinished.Remove(onFinished);
    return run.Frames() - before;
}

/// The checkpoint as a game screen shows it: without the lobby over it, the game controller active.
void OpenTheCheckpoint() {
    Checkpoint::CloseWindow(Checkpoint::LiveWindowsManager(), Checkpoint::WindowType::Lobby);
    GameController::Instance()->Owner().SetActive(true);
}

/// The frames of the day both benchmarks simulate, from one day played first.
long DayFrames() {
    static const long frames = [] {
        Testing::HeadlessGame run;
        OpenTheCheckpoint();
        return PlayDay(run);
    }();
    return frames;
}

void BM_Day_Headless(benchmark::State& state) {
    Testing::HeadlessGame run;
    OpenTheCheckpoint();
    long frames = 0;
    for (auto _ : state)
        frames += PlayDay(run);
    state.counters["frames_per_day"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Day_Headless)->Unit(benchmark::kMillisecond);

void BM_Day_EmptyLoop(benchmark::State& state) {
    long dayFrames = DayFrames();
    Engine::EngineContext context;
    Engine::Scene scene;
    Engine::InputQueue input;
    Engine::EngineLoop loop(scene, input);
    long frames = 0;
    for (auto _ : state) {
        for (long i = 0; i < dayFrames; ++i)
            loop.RunFrame(Engine::HeadlessBackend::kStep);
        frames += dayFrames;
    }
    state.counters["frames_per_day"] = static_cast<double>(dayFrames);
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Day_EmptyLoop)->Unit(benchmark::kMillisecond);

}  // namespace
