// CPU time of one idle frame of the real scene: the frame loop plus drawing with the window
// backend's renderer on SDL's offscreen driver (software rendering, so drawing is CPU time too),
// and the same frame headless, where nothing is drawn.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameHost.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/RenderSystem.h"

namespace {

Checkpoint::GameOptions Options(Engine::PreferenceStore& store) {
    Checkpoint::GameOptions options;
    options.resources = std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources";
    options.preferences = &store;
    return options;
}

constexpr float kStep = 1.0f / 60.0f;

void BM_IdleFrame_Window(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::SdlBackend backend;
    Engine::MemoryPreferenceStore store;
    Checkpoint::GameOptions options = Options(store);
    options.images = &backend.Images();
    Checkpoint::GameHost host(options);
    host.Loop().SetRenderer(&backend.GetRenderer());
    for (int i = 0; i < 10; ++i)
        host.Loop().RunFrame(kStep);  // past start-up

    for (auto _ : state) {
        backend.PumpEvents(host.Input());
        host.Loop().RunFrame(kStep);
    }
    Engine::RenderSystem frame(host.GetScene());
    state.counters["draw_commands"] = static_cast<double>(frame.Build().Commands().size());
}

void BM_IdleFrame_Headless(benchmark::State& state) {
    Engine::HeadlessBackend backend;
    Engine::MemoryPreferenceStore store;
    Checkpoint::GameHost host(Options(store));
    for (int i = 0; i < 10; ++i)
        backend.Step(host.Loop());
    for (auto _ : state)
        backend.Step(host.Loop());
}

}  // namespace

BENCHMARK(BM_IdleFrame_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame_Headless)->Unit(benchmark::kMicrosecond);
