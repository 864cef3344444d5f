#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace Engine {

class EngineLoop;
class FrameDriver;
class ImageLoader;
class InputQueue;
class Platform;
class Renderer;
class ScriptRunner;
class VirtualClock;

/// What a backend keeps between runs.
struct BackendFiles {
    /// The folder beside the progress: a window's place and size, vector art as rasterised for this
    /// screen; none: nothing is kept.
    std::filesystem::path dataFolder;
    /// The window's icon (an SVG); none: the platform's own.
    std::filesystem::path icon;
};

/// What the engine runs on: no window, a desktop window or a browser page, each behind this one
/// interface so every entry sets the game up the same way. A backend is made with nothing open:
///
///   DataFolder, PreferredLanguage   before anything opens (where the progress is kept, which texts)
///   Open                            the window, canvas and sound; Images and Screen from then on
///   Run                             frames: Poll the platform's events into the loop's input, run
///                                   the frame, present it on Screen (none while nothing can be
///                                   seen), SleepUntilEvent while there is nothing to do
class Backend {
public:
    virtual ~Backend() = default;

    /// The per-user folder for the game's files on this platform.
    virtual std::filesystem::path DataFolder() = 0;
    /// The user's first preferred language as a lower-case two-letter code, "en" when none is known.
    virtual std::string PreferredLanguage() = 0;
    /// Opens what the player sees and hears; throws std::runtime_error when it cannot.
    virtual void Open(const BackendFiles& files) = 0;
    /// The device services this platform gives a runtime made on it (URLs, vibration, sound, clock).
    virtual Platform& Device() = 0;

    /// How sprites are read once open; none reads only their sizes.
    virtual ImageLoader* Images() = 0;
    /// The clock a script's `clock +S` moves; none when frames run on real time.
    virtual VirtualClock* ScriptClock() { return nullptr; }
    /// Adds the backend's own script commands.
    virtual void RegisterScriptCommands(ScriptRunner& /*runner*/) {}

    /// Moves what the platform has said since the last call into `input`.
    virtual void Poll(InputQueue& input) = 0;
    /// Where the next frame is presented; none when nothing would be seen.
    virtual Renderer* Screen() = 0;
    /// Waits until the platform has something to say; returns at once where there is nothing to wait on.
    virtual void SleepUntilEvent() = 0;

    /// Runs frames until the application quits or `driver` ends, then calls `finished`. A backend that
    /// can hold the thread returns then; a page cannot, so it returns at once and calls back.
    void Run(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished = {}) {
        RunFrames(loop, driver, std::move(finished));
    }

protected:
    virtual void RunFrames(EngineLoop& loop, FrameDriver* driver, std::function<void()> finished) = 0;
};

}  // namespace Engine
