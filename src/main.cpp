// The command line: picks the backend and the progress file; the run itself is set up as on every platform.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/ResourceCheck.h"
#include "app/ScriptOrBot.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlDeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

/// The desktop's window, or no window at all; both keep their files in the user's data folder.
std::unique_ptr<Engine::Backend> BackendFor(const Checkpoint::CommandLine& line) {
    if (!line.headless)
        return std::make_unique<Engine::SdlBackend>();
    return std::make_unique<Engine::HeadlessBackend>(
        Engine::HeadlessDevice{&Engine::SdlDeviceInfo::DataFolder, &Engine::SdlDeviceInfo::PreferredLanguage});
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
    std::unique_ptr<Engine::Backend> backend = BackendFor(line);
    std::string prefsPath =
        line.prefsPath.empty() ? (backend->DataFolder() / "prefs.sqlite").string() : line.prefsPath;
    std::unique_ptr<Engine::SqlitePreferenceStore> store = Engine::SqlitePreferenceStore::Open(prefsPath);
    // The device's identifier lives beside the progress: the user's data folder, or the folder given.
    std::filesystem::path dataFolder = std::filesystem::path(prefsPath).parent_path();
    if (dataFolder.empty())
        dataFolder = ".";

    Checkpoint::RunOptions run;
    run.game.deviceIdentifierFolder = dataFolder;
    run.game.resources = resources;
    run.game.preferences = store.get();
    if (!line.analyticsOff)
        run.game.analytics = line.analyticsPath.empty()
                                 ? std::filesystem::path(prefsPath).parent_path() / "analytics.jsonl"
                                 : std::filesystem::path(line.analyticsPath);
    run.language = line.language;
    run.dataFolder = dataFolder;
    run.script = line.scriptPath;
    if (line.autoplay)
        run.autoplay = Checkpoint::AutoplayOptions{line.autoplayAccuracy, line.autoplayDays, line.autoplaySeed};
    run.printDay = [](const std::string& text) { std::cout << text << std::endl; };
    run.startupLog = std::move(startupLog);
    run.driver = Checkpoint::ScriptOrBot;
    Checkpoint::GameRun(*backend, std::move(run)).Run();
    // The game plays on from memory when saves fail; the exit status still tells whether the last one did.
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
