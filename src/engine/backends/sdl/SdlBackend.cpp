#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/backends/sdl/FontLocator.h"
#include "engine/backends/sdl/SdlDeviceInfo.h"
#include "engine/backends/sdl/SdlImageLoader.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/backends/sdl/X11ErrorGuard.h"
#include "engine/core/Log.h"
#include "engine/device/WebAddress.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/prefs/Preferences.h"
#include "engine/script/ScriptRunner.h"

namespace Engine {

namespace {
[[noreturn]] void FailWithSdl(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

bool IsHeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
}

/// Whether SDL_VIDEODRIVER names a driver: SDL falls back on its windowless drivers when no display
/// opens, and those are for tests and benchmarks that ask for them, never for a player.
bool DriverAskedFor() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

bool ParseSide(const std::string& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0 && value <= 16384;
}

/// Vector art is rasterised for the largest the window can get on this screen, never below its design size.
float SvgScaleFor(SDL_Window* window, SDL_Renderer* renderer) {
    int windowHeight = 0;
    int outputHeight = 0;
    int width = 0;
    SDL_GetWindowSize(window, &width, &windowHeight);
    SDL_GetRendererOutputSize(renderer, &width, &outputHeight);
    SDL_Rect usable{};
    if (windowHeight <= 0 || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) != 0)
        return 1;
    float pixelsPerPoint = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
    return std::max(
        1.0f, static_cast<float>(usable.h) * pixelsPerPoint / static_cast<float>(ScreenFit::kDesignHeight));
}
}  // namespace

SdlBackend::SdlSession::SdlSession() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without either variable no desktop display can open; asking SDL would only probe its drivers
    // (and let their libraries print lines of their own) before it falls back on a windowless one.
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!DriverAskedFor() && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
        throw std::runtime_error(kNoDisplay);
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (!DriverAskedFor())
            throw std::runtime_error(kNoDisplay);
        FailWithSdl("SDL cannot start its video");
    }
    if (IsHeadlessDriver() && !DriverAskedFor()) {
        SDL_Quit();
        throw std::runtime_error(kNoDisplay);
    }
}

SdlBackend::SdlSession::~SdlSession() {
    SDL_Quit();
}

void SdlBackend::WindowDeleter::operator()(SDL_Window* window) const {
    X11ErrorGuard::DestroyWindow(window);
}
void SdlBackend::RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

SdlBackend::SdlBackend() = default;

SdlBackend::SdlBackend(const SdlBackendOptions& options) {
    Open(options);
}

std::filesystem::path SdlBackend::DataFolder() {
    return SdlDeviceInfo::DataFolder();
}

std::string SdlBackend::PreferredLanguage() {
    return SdlDeviceInfo::PreferredLanguage();
}

void SdlBackend::Open(const BackendFiles& files) {
    SdlBackendOptions options;
    if (!files.dataFolder.empty()) {
        options.rasterCache = files.dataFolder / "raster-cache";
        options.placement = files.dataFolder / "window-placement";
    }
    options.icon = files.icon;
    Open(options);
}

void SdlBackend::Open(const SdlBackendOptions& options) {
    if (_session)
        throw std::logic_error("The window is already open");
    _session.emplace();
    int width = options.windowWidth;
    int height = options.windowHeight;
    if (IsHeadlessDriver()) {
        // No GPU behind these drivers: SDL's own software renderer, without a hidden GL context.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (SDL_Rect usable{}; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        // Keep the portrait shape on a screen too short for the window.
        int fitHeight = usable.h * 9 / 10;
        if (height > fitHeight) {
            width = width * fitHeight / height;
            height = fitHeight;
        }
    }
    _window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!_window)
        FailWithSdl("SDL cannot open the window");
    SDL_SetWindowMinimumSize(_window.get(), 180, 320);
    if (!IsHeadlessDriver()) {
        _placementFile = options.placement;
        RestorePlacement();
        if (!options.icon.empty())
            SetIcon(options.icon);
    }
    // No vertical sync: the frame rate is held by sleeping.
    _sdlRenderer.reset(SDL_CreateRenderer(_window.get(), -1, 0));
    if (!_sdlRenderer)
        FailWithSdl("SDL cannot draw in the window");
    // After the renderer: a GL renderer may make the window again, under a new X id.
    if (!IsHeadlessDriver())
        X11ErrorGuard::Install(_window.get());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_sdlRenderer.get(), &info);
    Log::Info(std::string("Video driver ") + SDL_GetCurrentVideoDriver() + ", renderer " +
              (info.name ? info.name : "unknown"));

    std::vector<std::filesystem::path> folders = FontLocator::DefaultFolders();
    _texts = std::make_unique<SdlTextCache>(_sdlRenderer.get(), FontLocator::Find("DejaVuSans.ttf", folders),
                                            FontLocator::Find("DejaVuSans-Bold.ttf", folders));
    _images =
        std::make_unique<SdlImageLoader>(SvgScaleFor(_window.get(), _sdlRenderer.get()), options.rasterCache);
    _renderer = std::make_unique<SdlRenderer>(_sdlRenderer.get(), *_texts);
    UpdateGeometry();
}

SdlBackend::~SdlBackend() {
    if (!_session)
        return;
    SavePlacement();
}

ImageLoader* SdlBackend::Images() {
    return _images.get();
}

Renderer* SdlBackend::Screen() {
    return IsUnseen() ? nullptr : _renderer.get();
}

void SdlBackend::SleepUntilEvent() {
    SDL_WaitEvent(nullptr);
}

void SdlBackend::UpdateGeometry() {
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
    SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(_sdlRenderer.get(), &outputWidth, &outputHeight);
    int logicalHeight = ScreenFit::LogicalHeightFor(outputWidth, outputHeight);
    // Before a runtime is made there is no run to tell; it asks again when it starts (Attached).
    if (EngineContext::Exists())
        Input::SetScreenSize(ScreenFit::kLogicalWidth, logicalHeight);
    _translator.SetGeometry(windowWidth, windowHeight,
                            ScreenFit(outputWidth, outputHeight, ScreenFit::kLogicalWidth, logicalHeight));
}

void SdlBackend::SavePreferences() {
    if (Preferences::HasStore() && Preferences::Store().HasPendingChanges())
        Preferences::Store().Save();
}

void SdlBackend::Poll(InputQueue& input) {
    UpdateGeometry();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The system may end a backgrounded app without telling it: keep the progress now.
                SavePreferences();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateGeometry();
                if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    NotePlacement();
                // The window system may have thrown away what the window showed.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_RESTORED)
                    _renderer->ForgetShownFrame();
#if defined(__ANDROID__) || defined(__IPHONEOS__)
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    SavePreferences();
#endif
                break;
            case SDL_KEYDOWN:
                // F5: the resources again from disk (a designer's key; the game reloads between frames).
                _reloadAsked =
                    _reloadAsked || (event.key.keysym.scancode == SDL_SCANCODE_F5 && !event.key.repeat);
                break;
            default:
                break;
        }
        if (std::optional<InputEvent> translated = _translator.Translate(event))
            input.Push(*translated);
    }
}

void SdlBackend::RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) {
    loop.SetRenderer(_renderer.get());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto framePeriod = [] {
        int rate = Application::TargetFrameRate();
        return 1.0 / (rate > 0 ? rate : kDefaultFrameRate);
    };
    // The first frame counts as one whole frame period.
    Uint64 last = SDL_GetPerformanceCounter() - static_cast<Uint64>(framePeriod() * frequency);
    // The driver's next step runs right after each frame, so a finished script ends the run without
    // waiting out the frame.
    bool running = !driver || driver->BeforeFrame();
    while (running && !Application::IsQuitRequested()) {
        Uint64 start = SDL_GetPerformanceCounter();
        Poll(loop.Input());
        if (Application::IsQuitRequested())
            break;
        if (std::exchange(_reloadAsked, false))
            loop.RequestReload();
        auto delta = static_cast<float>(static_cast<double>(start - last) / frequency);
        last = start;
        Renderer* screen = Screen();
        if (!screen && !driver) {
            // Nothing to show and nobody to show it to: sleep until the window system speaks, and run
            // a frame, with no game time in it, only to hand on what it said.
            if (loop.Input().IsEmpty()) {
                SleepUntilEvent();
                last = SDL_GetPerformanceCounter();
                continue;
            }
            delta = 0;
        }
        loop.SetRenderer(screen);
        loop.RunFrame(std::min(delta, kMaxDelta));
        if (_sound.Asked())
            _sound.Open();
        if (Input::GetKeyDown(KeyCode::F11))
            ToggleFullScreen();
        if (driver && !driver->BeforeFrame())
            break;

        double rest = framePeriod() - static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (rest > 0.001)
            SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
    if (finished)
        finished();
}

void SdlBackend::Resize(int width, int height) {
    SDL_SetWindowSize(_window.get(), width, height);
    UpdateGeometry();
}

void SdlBackend::RegisterScriptCommands(ScriptRunner& runner) {
    runner.RegisterCommand(
        "screenshot",
        [](const std::vector<std::string>& args) {
            return args.size() == 1 ? std::string() : std::string("expected: screenshot PATH");
        },
        [this](ScriptRunner::Context& c) {
            // The next frame is drawn, saved before it is shown, and the result checked after it.
            if (c.frame == 0) {
                _renderer->RequestScreenshot(c.line.args[0]);
                return ScriptRunner::Step::NeedsFrame;
            }
            std::optional<std::string> problem = _renderer->TakeScreenshotResult();
            if (!problem)
                c.runner.Fail(c.line, "no frame was drawn to take it from");
            if (!problem->empty())
                c.runner.Fail(c.line, *problem);
            return ScriptRunner::Step::Done;
        });
    runner.RegisterCommand(
        "resize",
        [](const std::vector<std::string>& args) {
            int side = 0;
            bool ok = args.size() == 2 && ParseSide(args[0], side) && ParseSide(args[1], side);
            return ok ? std::string() : std::string("expected: resize W H (window points, 1 to 16384)");
        },
        [this](ScriptRunner::Context& c) {
            if (c.frame > 0)
                return ScriptRunner::Step::Done;
            Resize(std::stoi(c.line.args[0]), std::stoi(c.line.args[1]));
            return ScriptRunner::Step::NeedsFrame;
        });
}

void SdlBackend::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refusing to open an address that is not http or https: " + std::string(url));
        return;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        Log::Warning("Cannot open " + std::string(url) + ": " + SDL_GetError());
}

void SdlBackend::Vibrate(int /*milliseconds*/) {}

}  // namespace Engine
