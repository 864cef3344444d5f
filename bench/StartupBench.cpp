// Start-up to the first presented frame, whole processes on SDL's offscreen video driver: the game
// (`checkpoint` with a script of one frame) against a bare SDL2 program that opens a window and
// presents one frame. Both are built with the same flags; the difference is what the game adds.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

/// Runs a program to its end with the offscreen driver and a home of its own; false if it failed.
bool RunToExit(const std::vector<std::string>& argv, const std::filesystem::path& home) {
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                            "HOME=" + home.string(),
                                            "XDG_DATA_HOME=" + (home / "data").string()};
    for (char** entry = environ; *entry; ++entry) {
        std::string_view variable(*entry);
        bool replaced = false;
        for (const std::string& own : environment)
            if (variable.substr(0, variable.find('=') + 1) == own.substr(0, own.find('=') + 1))
                replaced = true;
        if (!replaced)
            environment.emplace_back(variable);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& variable : environment)
        env.push_back(variable.data());
    env.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void MeasureRuns(benchmark::State& state, const std::vector<std::string>& argv,
                 const std::filesystem::path& home) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        bool ok = RunToExit(argv, home);
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!ok) {
            state.SkipWithError(("failed: " + argv[0]).c_str());
            return;
        }
        state.SetIterationTime(elapsed.count());
    }
}

void BM_StartupToFirstFrame_Checkpoint(benchmark::State& state) {
    Scratch scratch;
    std::filesystem::path script = scratch.Path() / "one-frame.txt";
    std::ofstream(script) << "frames 1\n";
    MeasureRuns(state,
                {CHECKPOINT_BINARY, "--prefs", (scratch.Path() / "prefs.sqlite").string(), "--script",
                 script.string()},
                scratch.Path());
}

void BM_StartupToFirstFrame_BareSdl(benchmark::State& state) {
    Scratch scratch;
    MeasureRuns(state, {BARE_SDL_BINARY}, scratch.Path());
}

}  // namespace

BENCHMARK(BM_StartupToFirstFrame_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupToFirstFrame_Checkpoint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
