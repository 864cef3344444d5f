// Thirty days played by the bot through the real input path, from a new store: the time a day takes
// headless, and the heap in use and live objects after day 5 beside after day 30 (what a leak per
// day would show); and the same days on an SQLite store file, what a player's saves cost a day (in
// wall time, since most of it is spent waiting for the disk).

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "../tests/game-support/HeadlessGame.h"
#include "../tests/support/TempFolder.h"
#include "app/Autoplay.h"
#include "base/ui/WindowsManager.h"
#include "engine/core/Object.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "screens/WindowsByType.h"

namespace {

constexpr int kDays = 30;
constexpr int kEarlyDay = 5;

bool InTheLobby() {
    auto* manager = BaseModule::Windows::WindowsManager::Instance();
    return manager && manager->OpenWindows().size() == 1 &&
           Checkpoint::IsWindow(*manager->OpenWindows().front(), Checkpoint::WindowType::Lobby);
}

void SecondsPerDay(benchmark::State& state) {
    state.counters["s_per_day"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDays,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Autoplay_ThirtyDays(benchmark::State& state) {
    double heapEarly = 0, heapLate = 0, objectsEarly = 0, objectsLate = 0;
    for (auto _ : state) {
        Engine::MemoryPreferenceStore store;
        Testing::HeadlessGame game(CHECKPOINT_SOURCE_DIR "/resources", &store, {}, false);
        int days = 0;
        int measured = 0;
        Checkpoint::Autoplay bot({1.0f, kDays, 11}, game.Host().Input(), [&](const std::string&) { ++days; });
        while (bot.BeforeFrame()) {
            game.Frame();
            if (days > measured && InTheLobby()) {
                measured = days;
                if (days == kEarlyDay || days == kDays) {
                    double heap = static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
                    double objects = static_cast<double>(Engine::Object::LiveCount());
                    (days == kEarlyDay ? heapEarly : heapLate) = heap;
                    (days == kEarlyDay ? objectsEarly : objectsLate) = objects;
                }
            }
        }
        if (days != kDays)
            state.SkipWithError("the bot did not play its days");
    }
    SecondsPerDay(state);
    state.counters["heap_MiB_day5"] = heapEarly;
    state.counters["heap_MiB_day30"] = heapLate;
    state.counters["objects_day5"] = objectsEarly;
    state.counters["objects_day30"] = objectsLate;
}
BENCHMARK(BM_Autoplay_ThirtyDays)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Autoplay_ThirtyDays_SqliteStore(benchmark::State& state) {
    for (auto _ : state) {
        Testing::TempFolder folder;
        auto store = Engine::SqlitePreferenceStore::Open(folder.File("profile.sqlite"));
        Testing::HeadlessGame game(CHECKPOINT_SOURCE_DIR "/resources", store.get(), {}, false);
        int days = 0;
        Checkpoint::Autoplay bot({1.0f, kDays, 11}, game.Host().Input(), [&](const std::string&) { ++days; });
        while (bot.BeforeFrame())
            game.Frame();
        if (days != kDays)
            state.SkipWithError("the bot did not play its days");
    }
    SecondsPerDay(state);
}
BENCHMARK(BM_Autoplay_ThirtyDays_SqliteStore)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
