// CPU time of one idle frame of the real scene: the frame loop plus drawing with the window
// backend's renderer on SDL's offscreen driver (software rendering, so drawing is CPU time too),
// and with the GL renderer under Xvfb, and the same frame headless, where nothing is drawn.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "VirtualDisplay.h"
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

void MeasureWindowFrames(benchmark::State& state) {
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

void BM_IdleFrame_Window(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    MeasureWindowFrames(state);
    unsetenv("SDL_VIDEODRIVER");
}

/// The GL renderer a desktop gets, drawing in an X server without a screen: CPU time is what the
/// frame costs the machine while the game waits for the player.
void BM_IdleFrame_WindowXvfb(benchmark::State& state) {
    VirtualDisplay display;
    if (display.Display().empty()) {
        state.SkipWithError("Xvfb is not installed or did not start");
        return;
    }
    const char* previous = std::getenv("DISPLAY");
    std::string kept = previous ? previous : "";
    setenv("DISPLAY", display.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    MeasureWindowFrames(state);
    if (previous)
        setenv("DISPLAY", kept.c_str(), 1);
    else
        unsetenv("DISPLAY");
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
BENCHMARK(BM_IdleFrame_WindowXvfb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame_Headless)->Unit(benchmark::kMicrosecond);
