#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/GameHost.h"

namespace Engine {
class Backend;
class FrameDriver;
class LogCapture;
}  // namespace Engine

namespace Checkpoint {

/// What an entry asks of a run once its progress store is open.
struct RunOptions {
    /// The game's own options; its images and language are the run's.
    GameOptions game;
    /// The system language to report; empty: the backend's preferred one.
    std::string language;
    /// The folder beside the progress, where the backend keeps its files between runs.
    std::filesystem::path dataFolder;
    /// The input script to drive the run; empty: none.
    std::filesystem::path script;
    /// The bot to play instead (never with a script), and where its lines go.
    std::optional<AutoplayOptions> autoplay;
    std::function<void(const std::string&)> printDay;
    /// The lines logged since launch, handed to the script's first dump and then closed.
    std::unique_ptr<Engine::LogCapture> startupLog;
    /// Makes the driver `script` or `autoplay` asks for (ScriptOrBot). A page, which has neither,
    /// leaves it empty and so carries none of their code.
    std::function<std::unique_ptr<Engine::FrameDriver>(RunOptions&, GameHost&, Engine::Backend&)> driver;
};

/// The game set up on a backend, the same way on every platform: the backend opened with the
/// files it keeps, the host on its images and language, and the run's driver (the script or the
/// bot) made before the first frame. Throws std::logic_error when the options ask for a script or the
/// bot but give no `driver` to make it.
class GameRun {
public:
    GameRun(Engine::Backend& backend, RunOptions options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    GameHost& Host() { return *_host; }

    /// Runs frames until the game quits or its driver ends, then calls `finished`; returns at once
    /// where the platform calls back (see Engine::Backend::Run).
    void Run(std::function<void()> finished = {});

private:
    Engine::Backend& _backend;
    std::unique_ptr<GameHost> _host;
    std::unique_ptr<Engine::FrameDriver> _driver;
};

}  // namespace Checkpoint
