#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"

namespace Testing {

struct BoundedResult {
    bool finished = false;  // false: still running at the limit, and killed
    int exitCode = -1;      // -1 when it did not exit normally
    std::string out;
    std::string err;
};

/// Runs `body` in a child process (standard output and error to files, no input) and waits for it
/// at most `limitSeconds`, then kills it: a test of something that must not hang fails instead of
/// hanging itself. The limit is a watchdog for a stuck child, far beyond any sound run's time.
inline BoundedResult RunWithin(const std::function<int()>& body, double limitSeconds = 20) {
    TempFolder capture;
    const std::string outPath = capture.File("stdout");
    const std::string errPath = capture.File("stderr");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        int code = 127;
        try {
            code = body();
        } catch (const std::exception& error) {
            std::cerr << "uncaught: " << error.what() << "\n";
        }
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        _exit(code);
    }
    BoundedResult result;
    if (pid < 0)
        return result;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.finished = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    result.exitCode = result.finished && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

/// Runs `program` with `args` (in this environment plus `environment`'s entries) as RunWithin does.
inline BoundedResult RunProgramWithin(const std::string& program, const std::vector<std::string>& args,
                                      const std::vector<std::string>& environment = {},
                                      double limitSeconds = 20) {
    return RunWithin(
        [&] {
            for (const std::string& variable : environment)
                putenv(const_cast<char*>(variable.c_str()));
            std::vector<std::string> words = CommandWords(program, args);
            execv(program.c_str(), NullTerminated(words).data());
            return 127;
        },
        limitSeconds);
}

}  // namespace Testing
