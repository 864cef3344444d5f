// Start-up to the first presented frame, whole processes: the game (`checkpoint` with a script of one
// frame) beside a bare SDL2 program that opens a window and presents one frame, in the same run and
// alternating, so both see the same machine. Both are built with the same flags; the difference is
// what the game adds. Two video drivers: SDL's offscreen one (software rendering) and an X server
// without a screen (Xvfb), where SDL takes the GL renderer a desktop gets; the Xvfb case is skipped
// when Xvfb is not installed (Debian package xvfb).
//
// The game keeps rasterised art between runs (beside its store, here the scratch folder): `game_ms` is
// a start with the art kept by the run before, `cold_ms` one with none kept (the first start after
// installing, or after the window's size changed).
//
// Counters: the medians of both programs, their ratio, and the peak resident memory of each (the
// largest of the runs) with the game's excess over the bare program; and the same of the bare
// program drawing one texture (`picture_`), for what any image on the first frame costs.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "VirtualDisplay.h"

extern char** environ;

namespace {

/// A scratch folder for the runs' home, preferences and script.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "checkpoint-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~Scratch() {
        std::error_code error;
        if (!_path.empty())
            std::filesystem::remove_all(_path, error);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

struct Finished {
    double seconds;
    double peakMiB;
};

/// The environment of a run: this process's, with `own` variables replacing theirs and `removed` gone.
std::vector<std::string> Environment(const std::vector<std::string>& own,
                                     const std::vector<std::string>& removed) {
    std::vector<std::string> environment = own;
    auto nameOf = [](std::string_view variable) { return variable.substr(0, variable.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
        std::string_view variable(*entry);
        bool replaced = std::any_of(own.begin(), own.end(),
                                    [&](const std::string& o) { return nameOf(o) == nameOf(variable); }) ||
                        std::find(removed.begin(), removed.end(), nameOf(variable)) != removed.end();
        if (!replaced)
            environment.emplace_back(variable);
    }
    return environment;
}

/// Runs a program to its end through measure_run (see there why); none if it failed.
std::optional<Finished> RunToExit(const std::vector<std::string>& argv, std::vector<std::string> environment,
                                  const std::filesystem::path& report) {
    std::vector<std::string> words = {MEASURE_RUN_BINARY};
    words.insert(words.end(), argv.begin(), argv.end());
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& variable : environment)
        env.push_back(variable.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    double seconds = 0;
    long peakKiB = 0;
    int exitCode = -1;
    std::ifstream(report) >> seconds >> peakKiB >> exitCode;
    if (exitCode != 0)
        return std::nullopt;
    return Finished{seconds, static_cast<double>(peakKiB) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void MeasureBesideBare(benchmark::State& state, const std::vector<std::string>& driverEnvironment,
                       const std::vector<std::string>& removed) {
    Scratch scratch;
    std::filesystem::path script = scratch.Path() / "one-frame.txt";
    std::ofstream(script) << "frames 1\n";
    std::vector<std::string> own = {"SDL_AUDIODRIVER=dummy", "HOME=" + scratch.Path().string(),
                                    "XDG_DATA_HOME=" + (scratch.Path() / "data").string()};
    own.insert(own.end(), driverEnvironment.begin(), driverEnvironment.end());
    std::vector<std::string> environment = Environment(own, removed);
    const std::vector<std::string> game = {CHECKPOINT_BINARY, "--prefs",
                                           (scratch.Path() / "prefs.sqlite").string(), "--script",
                                           script.string()};
    const std::vector<std::string> bare = {BARE_SDL_BINARY};
    const std::vector<std::string> barePicture = {BARE_SDL_BINARY, "--picture"};
    const std::filesystem::path report = scratch.Path() / "run.txt";

    std::vector<double> gameSeconds;
    std::vector<double> bareSeconds;
    std::vector<double> pictureSeconds;
    std::vector<double> coldSeconds;  // the game with no art kept from earlier runs
    double gamePeak = 0;
    double barePeak = 0;
    double picturePeak = 0;
    for (auto _ : state) {
        std::optional<Finished> bareRun = RunToExit(bare, environment, report);
        std::optional<Finished> gameRun = RunToExit(game, environment, report);
        std::optional<Finished> pictureRun = RunToExit(barePicture, environment, report);
        std::filesystem::remove_all(scratch.Path() / "raster-cache");
        std::optional<Finished> coldRun = RunToExit(game, environment, report);
        if (!bareRun || !gameRun || !pictureRun || !coldRun) {
            state.SkipWithError(gameRun ? "the bare program failed" : "the game failed");
            return;
        }
        state.SetIterationTime(gameRun->seconds);
        gameSeconds.push_back(gameRun->seconds);
        bareSeconds.push_back(bareRun->seconds);
        pictureSeconds.push_back(pictureRun->seconds);
        coldSeconds.push_back(coldRun->seconds);
        gamePeak = std::max(gamePeak, gameRun->peakMiB);
        barePeak = std::max(barePeak, bareRun->peakMiB);
        picturePeak = std::max(picturePeak, pictureRun->peakMiB);
    }
    double gameMedian = Median(gameSeconds);
    double bareMedian = Median(bareSeconds);
    state.counters["game_ms"] = gameMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["ratio"] = bareMedian > 0 ? gameMedian / bareMedian : 0;
    state.counters["cold_ms"] = Median(coldSeconds) * 1000;
    state.counters["cold_ratio"] = bareMedian > 0 ? Median(coldSeconds) / bareMedian : 0;
    state.counters["game_MiB"] = gamePeak;
    state.counters["bare_MiB"] = barePeak;
    state.counters["extra_MiB"] = gamePeak - barePeak;
    // The bare program drawing one texture: what showing any image costs beyond a clear.
    state.counters["picture_ms"] = Median(pictureSeconds) * 1000;
    state.counters["picture_extra_MiB"] = picturePeak - barePeak;
}

void BM_StartupToFirstFrame_Offscreen(benchmark::State& state) {
    MeasureBesideBare(state, {"SDL_VIDEODRIVER=offscreen"}, {});
}

void BM_StartupToFirstFrame_Xvfb(benchmark::State& state) {
    VirtualDisplay display;
    if (display.Display().empty()) {
        state.SkipWithError("Xvfb is not installed or did not start");
        return;
    }
    MeasureBesideBare(state, {"DISPLAY=" + display.Display()}, {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame_Offscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupToFirstFrame_Xvfb)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
