/*
 * Starts Xvfb with a pipe, reads from the pipe which display number the server took, and stops the
 * server in the destructor. The constructor blocks until the number's line ends or the pipe
 * closes. If the pipe or the spawn fails, Display() stays empty.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

VirtualDisplay::VirtualDisplay() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return;
    std::vector<std::string> words = {
        "Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // These pointers reach into words, which must not change before the spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With this write end still open here, read would never see end of file if Xvfb exited
    // silently.
    close(pipeFds[1]);
    // Xvfb writes its display number once it accepts clients; nothing arrives if it failed.
    std::string number;
    char c = 0;
    while (_pid > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (!number.empty())
        _display = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
}
