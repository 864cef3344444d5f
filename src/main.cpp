// The command line: picks the backend, loads the main scene, runs the frame loop.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/ResourceCheck.h"
#include "app/ResourceReload.h"
#include "app/ScriptCommands.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlDeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/script/ScriptRunner.h"

namespace {

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

/// The script, if one was asked for. The lines logged since launch (`startupLog`, then closed) reach
/// its first dump: the store's and the scene's start-up included.
std::unique_ptr<Engine::ScriptRunner> LoadScript(const Checkpoint::CommandLine& line,
                                                 Checkpoint::GameHost& host, Engine::VirtualClock* clock,
                                                 std::unique_ptr<Engine::LogCapture>& startupLog) {
    std::unique_ptr<Engine::ScriptRunner> script;
    if (!line.scriptPath.empty()) {
        script = Engine::ScriptRunner::FromFile(line.scriptPath, host.Input(), clock);
        script->AddEarlierLogLines(startupLog->Take());
        Checkpoint::RegisterScriptCommands(*script);
        Checkpoint::RegisterReloadCommand(*script, host.Loop());
    }
    startupLog.reset();
    return script;
}

/// The bot, if one was asked for: it prints each day's line on standard output.
std::unique_ptr<Checkpoint::Autoplay> MakeBot(const Checkpoint::CommandLine& line,
                                              Checkpoint::GameHost& host) {
    if (!line.autoplay)
        return nullptr;
    Checkpoint::AutoplayOptions options{line.autoplayAccuracy, line.autoplayDays, line.autoplaySeed};
    return std::make_unique<Checkpoint::Autoplay>(
        options, host.Input(), [](const std::string& text) { std::cout << text << std::endl; });
}

/// What drives the run: the script or the bot (never both), or nobody.
Engine::FrameDriver* DriverOf(const std::unique_ptr<Engine::ScriptRunner>& script,
                              const std::unique_ptr<Checkpoint::Autoplay>& bot) {
    if (script)
        return script.get();
    return bot.get();
}

/// The game window: real time, drawn every frame.
void RunWindow(const Checkpoint::CommandLine& line, Checkpoint::GameOptions options,
               const std::filesystem::path& dataFolder, std::unique_ptr<Engine::LogCapture>& startupLog) {
    Engine::SdlBackendOptions window;
    window.rasterCache = dataFolder / "raster-cache";
    window.icon = options.resources / "sprites" / "Badge.svg";
    window.placement = dataFolder / "window-placement";
    Engine::SdlBackend backend(window);
    options.images = &backend.Images();
    options.platform = &backend;
    Checkpoint::GameHost host(options);
    std::unique_ptr<Engine::ScriptRunner> script = LoadScript(line, host, nullptr, startupLog);
    if (script) {
        backend.RegisterScriptCommands(*script);
        script->Validate();
    }
    std::unique_ptr<Checkpoint::Autoplay> bot = MakeBot(line, host);
    backend.Run(host.Loop(), DriverOf(script, bot));
}

std::filesystem::path ResourcesOf(const Checkpoint::CommandLine& line, const char* argv0) {
    return line.resourcesDir.empty() ? Engine::Resources::DefaultRoot(ExecutablePath(argv0))
                                     : std::filesystem::path(line.resourcesDir);
}

/// `--check`: every problem of the resource folder on standard error, a summary on standard output.
int RunCheck(const Checkpoint::CommandLine& line, const char* argv0) {
    std::filesystem::path resources = ResourcesOf(line, argv0);
    Checkpoint::ResourceCheckReport report = Checkpoint::CheckResources(resources);
    for (const std::string& warning : report.warnings)
        std::cerr << "[warning] " << warning << "\n";
    for (const std::string& error : report.errors)
        std::cerr << "[error] " << error << "\n";
    std::cout << resources.string() << ": " << report.files << " files loaded, " << report.errors.size()
              << (report.errors.size() == 1 ? " problem" : " problems") << std::endl;
    return report.errors.empty() ? 0 : 1;
}

int Run(const Checkpoint::CommandLine& line, const char* argv0) {
    if (line.check)
        return RunCheck(line, argv0);
    Engine::Log::AddStandardErrorSink();
    // The first dump reports every line since launch: the store's and the scene's start-up included.
    auto startupLog = std::make_unique<Engine::LogCapture>();
    std::filesystem::path resources = ResourcesOf(line, argv0);
    std::string prefsPath = line.prefsPath.empty()
                                ? (Engine::SdlDeviceInfo::DataFolder() / "prefs.sqlite").string()
                                : line.prefsPath;
    std::unique_ptr<Engine::SqlitePreferenceStore> store = Engine::SqlitePreferenceStore::Open(prefsPath);
    // The device's identifier lives beside the progress: the user's data folder, or the folder given.
    std::filesystem::path dataFolder = std::filesystem::path(prefsPath).parent_path();
    if (dataFolder.empty())
        dataFolder = ".";

    Checkpoint::GameOptions options;
    options.deviceIdentifierFolder = dataFolder;
    options.resources = resources;
    options.preferences = store.get();
    if (!line.analyticsOff)
        options.analytics = line.analyticsPath.empty()
                                ? std::filesystem::path(prefsPath).parent_path() / "analytics.jsonl"
                                : std::filesystem::path(line.analyticsPath);
    options.language = line.language.empty() ? Engine::SdlDeviceInfo::PreferredLanguage() : line.language;
    // The game plays on from memory when saves fail; the exit status still tells whether the last one did.
    if (!line.headless) {
        RunWindow(line, options, dataFolder, startupLog);
        return store->SaveOnQuit() ? 0 : 1;
    }

    Engine::HeadlessBackend backend;
    options.platform = &backend;
    Checkpoint::GameHost host(options);
    std::unique_ptr<Engine::ScriptRunner> script = LoadScript(line, host, &backend.GetClock(), startupLog);
    if (script)
        script->Validate();
    std::unique_ptr<Checkpoint::Autoplay> bot = MakeBot(line, host);
    backend.Run(host.Loop(), DriverOf(script, bot));
    return store->SaveOnQuit() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Checkpoint::CommandLine line;
    try {
        line = Checkpoint::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Checkpoint::UsageError& error) {
        std::cerr << "checkpoint: " << error.what() << "\n" << Checkpoint::CommandLine::Usage();
        return 2;
    }
    if (line.help) {
        std::cout << Checkpoint::CommandLine::Usage();
        return 0;
    }
    try {
        return Run(line, argv[0]);
    } catch (const std::exception& error) {
        std::cerr << "checkpoint: error: " << error.what() << "\n";
        return 1;
    }
}
