#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backends/sdl/SdlEventTranslator.h"
#include "engine/backends/sdl/SdlSound.h"
#include "engine/backends/sdl/WindowPlacement.h"
#include "engine/device/Application.h"
#include "engine/loop/Backend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

class SdlImageLoader;
class SdlRenderer;
class SdlTextCache;

struct SdlBackendOptions {
    /// The window's first size in points; shrunk to fit a smaller screen.
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Checkpoint";
    /// Where rasterised vector art is kept between runs; none: rasterised in every run.
    std::filesystem::path rasterCache{};
    /// The window's icon (an SVG); none: the window system's own.
    std::filesystem::path icon{};
    /// Where the window's place and size are kept between runs (see WindowPlacement); none: not kept.
    /// Never used on the windowless drivers, whose windows are for tests.
    std::filesystem::path placement{};
};

/// The desktop (and later mobile) window: SDL2 video, events, an SDL_Renderer, images and text.
///
/// Frames run on real time: the delta is the time since the last frame, at most kMaxDelta, and each
/// frame is held to Application::TargetFrameRate() by sleeping out the rest of it (vertical sync is
/// off). While the window cannot be seen (minimised or hidden) nothing is drawn and the loop sleeps
/// until the window system has something to say: frames run only to hand on what it says (focus),
/// with no game time passing, and on return the game goes on where it was. A script or the bot keeps
/// its frames running, undrawn. F11 switches between the window and the full screen. Without a display, SDL_VIDEODRIVER=offscreen runs the same path with SDL's software renderer;
/// without a display and without that, there is no window to open and the backend says so.
class SdlBackend final : public Backend, public Platform {
public:
    /// The error when no display can be opened and no windowless driver was asked for.
    static constexpr const char* kNoDisplay = "no display: set DISPLAY, or run with --headless";

    static constexpr float kMaxDelta = 0.1f;
    static constexpr int kDefaultFrameRate = 60;

    /// Nothing open yet: Open opens the window.
    SdlBackend();
    /// Opens the window at once (see Open).
    explicit SdlBackend(const SdlBackendOptions& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// The user's data folder (SdlDeviceInfo), asked before anything opens.
    std::filesystem::path DataFolder() override;
    std::string PreferredLanguage() override;
    /// Opens the window, its art kept in "raster-cache/" and its place in "window-placement" under
    /// the data folder.
    void Open(const BackendFiles& files) override;
    Platform& Device() override { return *this; }
    /// Opens the window and logs the video driver and renderer; throws std::runtime_error with SDL's
    /// message, kNoDisplay, or naming a missing font.
    void Open(const SdlBackendOptions& options);

    /// The image loader sprites should come from: it rasterises vector art for this screen.
    ImageLoader* Images() override;
    SdlRenderer& GetRenderer() { return *_renderer; }

    /// Moves the window's pending events into the input queue, and handles closing and going to the
    /// background.
    void Poll(InputQueue& input) override;
    /// The window's renderer; none while the window is minimised or hidden.
    Renderer* Screen() override;
    void SleepUntilEvent() override;
    /// Adds "screenshot PATH" and "resize W H".
    void RegisterScriptCommands(ScriptRunner& runner) override;
    void Resize(int width, int height);

    /// Opens http and https addresses in the browser; anything else is refused with a warning.
    Sound* DeviceSound() override { return &_sound; }
    void Attached() override { UpdateGeometry(); }
    void OpenURL(std::string_view url) override;
    /// Desktops cannot vibrate.
    void Vibrate(int milliseconds) override;

private:
    /// Runs frames until the application quits, the window is closed or the script ends.
    void RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) override;

    struct SdlSession {
        SdlSession();
        ~SdlSession();
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };

    void UpdateGeometry();
    static void SavePreferences();
    // The window's manners (SdlWindowManners.cpp): icon, placement kept between runs, full screen.
    void SetIcon(const std::filesystem::path& svg);
    void RestorePlacement();
    void NotePlacement();
    void SavePlacement() const;
    void ToggleFullScreen();
    /// Minimised or hidden.
    bool IsUnseen() const;

    std::optional<SdlSession> _session;  // SDL itself, from Open to the end
    std::unique_ptr<SDL_Window, WindowDeleter> _window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> _sdlRenderer;
    std::unique_ptr<SdlImageLoader> _images;
    std::unique_ptr<SdlTextCache> _texts;
    std::unique_ptr<SdlRenderer> _renderer;
    SdlEventTranslator _translator;
    /// Opened after the first frame, so the window shows as soon as it did without sound.
    SdlSound _sound;
    bool _reloadAsked = false;  // F5 since the last frame
    std::filesystem::path _placementFile;
    std::optional<WindowPlacement> _placement;  // the last windowed place and size seen
};

}  // namespace Engine
