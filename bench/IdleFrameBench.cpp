// CPU time of one frame of the real scene while the game waits for the player: the frame loop plus
// drawing with the window backend's renderer on SDL's offscreen driver (software rendering, so
// drawing is CPU time too), and with the GL renderer under Xvfb, and the same frame headless, where
// nothing is drawn.
//
// Under Xvfb each screen (the terms, the lobby with the officer's idle animation, a day at the
// checkpoint with a passenger waiting at the X-ray) is measured beside a bare present loop (a clear
// and a present a frame) run in the same window right after it: `x_bare` is the frame's CPU over the
// bare frame's. CPU time is the whole process's, since Mesa's software GL rasterises on threads of
// its own.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "VirtualDisplay.h"
#include "app/GameHost.h"
#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "gameplay/GameController.h"
#include "screens/WindowsByType.h"

namespace {

Checkpoint::GameOptions Options(Engine::PreferenceStore& store) {
    Checkpoint::GameOptions options;
    options.resources = std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources";
    options.preferences = &store;
    return options;
}

constexpr float kStep = 1.0f / 60.0f;
constexpr int kBareFrames = 2000;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool IsOpen(Checkpoint::WindowType id) {
    return Checkpoint::GetOpennedWindow(Checkpoint::LiveWindowsManager(), id) != nullptr;
}

/// The game in the backend's window, driven through its input queue as a finger would.
class WindowRun {
public:
    explicit WindowRun(bool agreedToTerms) {
        if (agreedToTerms)
            _store.SetInt(Checkpoint::PreferenceKeys::LicenseAgreementShown, 1);
        Checkpoint::GameOptions options = Options(_store);
        options.images = _backend.Images();
        options.platform = &_backend;
        _host = std::make_unique<Checkpoint::GameHost>(options);
        _host->Loop().SetRenderer(&_backend.GetRenderer());
    }

    void Frame() {
        _backend.Poll(_host->Input());
        _host->Loop().RunFrame(kStep);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && !condition(); ++i)
            Frame();
        return condition();
    }
    void Click(const std::string& path) {
        Engine::GameObject* object = _host->GetScene().Find(path);
        if (!object)
            return;
        Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(*object).Center();
        _host->Input().Push(Engine::InputEvent::Pointer(Engine::InputEvent::Type::PointerDown, centre));
        Frame();
        _host->Input().Push(Engine::InputEvent::Pointer(Engine::InputEvent::Type::PointerUp, centre));
        Frames(2);
    }

    /// From the lobby into a day, past its pop-ups, until the first passenger waits at the X-ray.
    bool StartADay() {
        Frames(30);
        Click("WindowsManager/Lobby/MainLobby/PlayButton");
        if (!RunUntil([] { return IsOpen(Checkpoint::WindowType::ProhibitedItems); }))
            return false;
        Frames(30);
        Click("WindowsManager/ProhibitedItems/Card/OkButton");
        Checkpoint::GameController* checkpoint = Checkpoint::GameController::Instance();
        return RunUntil([&] { return checkpoint->CanAction(); });
    }

    /// Frames for the timed loop, then as many bare frames (a clear and a present) in the same window.
    void Measure(benchmark::State& state) {
        double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state)
            Frame();
        double framesCpu = (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(state.iterations());
        Engine::RenderSystem frame(_host->GetScene());
        state.counters["draw_commands"] = static_cast<double>(frame.Build().Commands().size());
        // The GL renderer keeps its window's context current, which leads to the SDL renderer.
        if (SDL_Window* window = SDL_GL_GetCurrentWindow(); window && SDL_GetRenderer(window)) {
            double bareCpu = BarePresentCpu(SDL_GetRenderer(window));
            state.counters["cpu_us"] = framesCpu * 1e6;
            state.counters["bare_cpu_us"] = bareCpu * 1e6;
            state.counters["x_bare"] = framesCpu / bareCpu;
        }
    }

private:
    static double BarePresentCpu(SDL_Renderer* renderer) {
        double before = ProcessCpuSeconds();
        for (int i = 0; i < kBareFrames; ++i) {
            SDL_SetRenderDrawColor(renderer, 53, 80, 107, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        return (ProcessCpuSeconds() - before) / kBareFrames;
    }

    Engine::SdlBackend _backend{Engine::SdlBackendOptions{}};
    Engine::MemoryPreferenceStore _store;  // before the game, which saves to it when it ends
    std::unique_ptr<Checkpoint::GameHost> _host;
};

void BM_IdleFrame_Window(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
        WindowRun run(false);
        run.Frames(10);  // past start-up
        run.Measure(state);
    }
    unsetenv("SDL_VIDEODRIVER");
}

/// DISPLAY set to an X server without a screen for as long as it lives; empty when none started.
class XvfbScope {
public:
    XvfbScope() {
        if (_display.Display().empty())
            return;
        const char* previous = std::getenv("DISPLAY");
        _had = previous != nullptr;
        _previous = previous ? previous : "";
        setenv("DISPLAY", _display.Display().c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
    }
    ~XvfbScope() {
        if (_had)
            setenv("DISPLAY", _previous.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    XvfbScope(const XvfbScope&) = delete;
    XvfbScope& operator=(const XvfbScope&) = delete;

    bool Started(benchmark::State& state) const {
        if (_display.Display().empty())
            state.SkipWithError("Xvfb is not installed or did not start");
        return !_display.Display().empty();
    }

private:
    VirtualDisplay _display;
    std::string _previous;
    bool _had = false;
};

/// The GL renderer a desktop gets on the terms screen of a first start, drawing in an X server
/// without a screen: CPU time is what the frame costs the machine while the game waits.
void BM_IdleFrame_WindowXvfb(benchmark::State& state) {
    XvfbScope xvfb;
    if (!xvfb.Started(state))
        return;
    WindowRun run(false);
    run.Frames(10);
    run.Measure(state);
}

/// The lobby: the officer's idle animation moves, nothing else does.
void BM_IdleFrame_LobbyXvfb(benchmark::State& state) {
    XvfbScope xvfb;
    if (!xvfb.Started(state))
        return;
    WindowRun run(true);
    if (!run.RunUntil([] { return IsOpen(Checkpoint::WindowType::Lobby); })) {
        state.SkipWithError("the lobby did not open");
        return;
    }
    run.Frames(60);
    run.Measure(state);
}

/// A day at the checkpoint, the first passenger waiting at the X-ray for the player's swipe.
void BM_IdleFrame_DayXvfb(benchmark::State& state) {
    XvfbScope xvfb;
    if (!xvfb.Started(state))
        return;
    WindowRun run(true);
    if (!run.RunUntil([] { return IsOpen(Checkpoint::WindowType::Lobby); }) || !run.StartADay()) {
        state.SkipWithError("no passenger reached the X-ray");
        return;
    }
    run.Frames(60);
    run.Measure(state);
}

void BM_IdleFrame_Headless(benchmark::State& state) {
    Engine::HeadlessBackend backend;
    Engine::MemoryPreferenceStore store;
    Checkpoint::GameOptions options = Options(store);
    options.platform = &backend;
    Checkpoint::GameHost host(options);
    for (int i = 0; i < 10; ++i)
        backend.Step(host.Loop());
    for (auto _ : state)
        backend.Step(host.Loop());
}

}  // namespace

BENCHMARK(BM_IdleFrame_Window)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame_WindowXvfb)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_IdleFrame_LobbyXvfb)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_IdleFrame_DayXvfb)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_IdleFrame_Headless)->Unit(benchmark::kMicrosecond);
