#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backends/web/WebEventTranslator.h"
#include "engine/backends/web/WebSound.h"
#include "engine/device/Application.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/Backend.h"

namespace Engine {

class WebImageLoader;
class WebRenderer;

/// The browser page: a WebGL 2 canvas filling the viewport, the page's touch, mouse and key events,
/// frames on requestAnimationFrame, and the device services a phone's browser has.
///
/// | the page does                                   | the game gets                           |
/// |-------------------------------------------------|-----------------------------------------|
/// | touches (default prevented: no mouse copies, no scroll or zoom) | touches                 |
/// | Escape or the phone's back key                   | the back key                            |
/// | the browser's back button (a history entry is kept) | the back key                         |
/// | hidden / shown (visibilitychange)               | focus lost (progress saved) / gained;   |
/// |                                                 | while hidden no frame runs at all       |
/// | pagehide                                        | progress saved                          |
/// | navigator.language                              | the system language ("ru-RU" gives "ru") |
/// | navigator.vibrate, where it exists              | Vibrate                                 |
/// | Web Audio, unlocked by the first touch or key    | Audio (see WebSound)                    |
///
/// The delta of a frame is the time since the last animation frame, at most kMaxDelta. A hidden tab
/// stops the frame loop (after one undrawn frame, with no game time in it, that hands on the loss of
/// focus); shown again, it starts the loop afresh, so the day goes on where it was.
///
/// The canvas is drawn at the device's pixel ratio up to kMaxPixelRatio: on a phone screen of three
/// pixels a point, two are as sharp to the eye at arm's length and cost less than half the fill.
/// Frames wait for the pictures they show (WebImageLoader::ReadyToDraw); the page hears of the first one
/// drawn (Module.onFirstFrame), and the rest of the images under the folder given to
/// DecodeImagesAfterFirstFrame are decoded after it.
class WebBackend final : public Backend, public Platform {
public:
    static constexpr float kMaxDelta = 0.1f;
    static constexpr double kMaxPixelRatio = 2;

    /// Makes the WebGL 2 context on the canvas `canvasSelector`; throws std::runtime_error when the
    /// browser has no WebGL 2. The page is open from then on: Open has nothing left to do.
    explicit WebBackend(std::string canvasSelector = "#canvas");
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    /// An in-memory folder: what the page keeps between visits is in its storage, not in files.
    std::filesystem::path DataFolder() override { return "/device"; }
    /// The browser's preferred language as a lower-case two-letter code, "en" when none is known.
    std::string PreferredLanguage() override;
    void Open(const BackendFiles& /*files*/) override {}
    Platform& Device() override { return *this; }
    /// The image loader sprites should come from: it rasterises vector art for this screen.
    ImageLoader* Images() override;
    /// Hands on the page's events heard since the last frame.
    void Poll(InputQueue& input) override;
    /// The canvas; none while the tab is hidden.
    Renderer* Screen() override;
    /// The page's frames stop by themselves while nothing can be seen; nothing here can wait.
    void SleepUntilEvent() override {}

    /// Once the first frame is drawn, the images under `folder` are decoded in the background.
    void DecodeImagesAfterFirstFrame(std::filesystem::path folder) { _imageFolder = std::move(folder); }
    /// `before` runs before each frame the game plays and `after(seconds)` after it, with the frame's
    /// time on the page's clock: what must bracket a whole frame (one save for all of its changes).
    void AroundFrames(std::function<void()> before, std::function<void(double seconds)> after);
    /// The device's pixel ratio, capped at kMaxPixelRatio: drawing-buffer pixels per CSS pixel.
    static float PixelRatio();

    Sound* DeviceSound() override { return &_sound; }
    void Attached() override { UpdateGeometry(); }
    void OpenURL(std::string_view url) override;
    void Vibrate(int milliseconds) override;
    /// The page's back key leaves the game as the browser's back leaves a page: nothing asks.
    bool AsksBeforeQuitting() const override { return false; }

    /// Saves pending preferences now (the page is going away or out of sight).
    static void SavePreferences();
    /// The browser's back button: one press of the back key in the next frame.
    static void PressBack();

private:
    /// Runs frames on requestAnimationFrame until the application quits or `driver` ends, then calls
    /// `finished` (after the progress has been saved). Returns at once: the page calls back.
    void RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) override;
    static int OnFrame(double time, void* self);
    void UpdateGeometry();
    void InstallEventHandlers();
    void OnVisibilityChanged(bool visible);

    std::string _canvas;
    int _context = 0;
    std::unique_ptr<WebImageLoader> _images;
    std::unique_ptr<WebRenderer> _renderer;
    WebEventTranslator _translator;
    WebSound _sound;
    int _logicalHeight = 1920;
    EngineLoop* _loop = nullptr;
    FrameDriver* _driver = nullptr;
    std::function<void()> _quit;
    InputQueue _heard;  // the page's events since the last frame
    std::filesystem::path _imageFolder;
    std::function<void()> _beforeFrame;
    std::function<void(double)> _afterFrame;
    double _lastTime = -1;
    bool _firstFrameDone = false;
    bool _hidden = false;
    bool _loopStopped = false;  // by a frame that found the tab hidden
};

}  // namespace Engine
