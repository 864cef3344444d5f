// What a window the player cannot see costs the machine: the game (`checkpoint`, a real window under
// an X server without a screen, Xvfb, with a small window manager, openbox, so the window can be
// minimised) waits on the lobby; its CPU time is measured over 20 seconds while visible, then over 20
// seconds while minimised, in the same run. The goal is a minimised window at most 5 % of the visible
// one; the benchmark fails past it. Skipped without the Debian packages xvfb, openbox and xdotool.
//
// Counters: `visible_cpu_s` and `minimised_cpu_s` (CPU seconds of the game over each 20 s) and
// `minimised_share` (their ratio).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VirtualDisplay.h"
#include "data/PreferenceKeys.h"
#include "engine/prefs/SqlitePreferenceStore.h"

extern char** environ;

namespace {

constexpr auto kMeasured = std::chrono::seconds(20);

/// A child process started with extra environment variables and its output thrown away; stopped
/// (SIGTERM, then waited for) when it goes out of scope.
class Child {
public:
    Child(std::vector<std::string> words, const std::vector<std::string>& extraEnvironment) {
        std::vector<std::string> environment(extraEnvironment);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return _pid; }

private:
    pid_t _pid = -1;
};

/// The standard output of a short command, or none when it could not run or failed.
std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[256];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, read);
    return pclose(pipe) == 0 ? std::optional<std::string>(text) : std::nullopt;
}

bool Installed(const std::string& program) {
    return Output("command -v " + program + " >/dev/null 2>&1").has_value();
}

/// User and system CPU seconds the process has used so far.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces, follow its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            user = std::stoll(field);
        if (index == 15) {
            system = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuOver(pid_t pid, std::chrono::seconds span) {
    double before = CpuSeconds(pid);
    std::this_thread::sleep_for(span);
    return CpuSeconds(pid) - before;
}

void BM_UnseenWindow_MinimisedAgainstVisible(benchmark::State& state) {
    if (!Installed("openbox") || !Installed("xdotool")) {
        state.SkipWithError("openbox and xdotool are not installed");
        return;
    }
    VirtualDisplay display;
    if (display.Display().empty()) {
        state.SkipWithError("Xvfb is not installed or did not start");
        return;
    }
    std::string scratchPattern = (std::filesystem::temp_directory_path() / "checkpoint-unseen-XXXXXX").string();
    if (!mkdtemp(scratchPattern.data())) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::filesystem::path scratch = scratchPattern;
    std::string prefs = (scratch / "prefs.sqlite").string();
    {
        // Past the terms: the window opens on the lobby.
        auto store = Engine::SqlitePreferenceStore::Open(prefs);
        store->SetInt(Checkpoint::PreferenceKeys::LicenseAgreementShown, 1);
        store->Save();
    }
    std::string displayVariable = "DISPLAY=" + display.Display();
    std::vector<std::string> environment = {displayVariable, "HOME=" + scratch.string(),
                                            "XDG_DATA_HOME=" + scratch.string()};

    for (auto _ : state) {
        Child windowManager({"openbox"}, environment);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Child game({CHECKPOINT_BINARY, "--prefs", prefs, "--analytics", "off", "--lang", "en", "--resources",
                    CHECKPOINT_SOURCE_DIR "/resources"},
                   environment);
        std::string window;
        for (int tries = 0; tries < 60 && window.empty(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            std::optional<std::string> found = Output(displayVariable + " xdotool search --onlyvisible --pid " +
                                                      std::to_string(game.Pid()) + " 2>/dev/null");
            if (found && !found->empty())
                window = found->substr(0, found->find('\n'));
        }
        if (window.empty()) {
            state.SkipWithError("the game's window did not show");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(3));  // past start-up, idle on the lobby
        double visible = CpuOver(game.Pid(), kMeasured);
        Output(displayVariable + " xdotool windowminimize --sync " + window);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        double minimised = CpuOver(game.Pid(), kMeasured);

        state.counters["visible_cpu_s"] = visible;
        state.counters["minimised_cpu_s"] = minimised;
        double share = visible > 0 ? minimised / visible : 0;
        state.counters["minimised_share"] = share;
        if (share > 0.05)
            state.SkipWithError("a minimised window costs more than 5 % of a visible one");
    }
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
}

}  // namespace

BENCHMARK(BM_UnseenWindow_MinimisedAgainstVisible)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
