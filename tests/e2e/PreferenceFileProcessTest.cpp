// The real binary on stores it cannot use as they are: a path it must refuse quickly without
// touching it, and a sound store it cannot write, which it plays from memory.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/FolderListing.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Root may search any folder and write any file; the game then runs as this user instead.
constexpr uid_t kPlayerId = 65534;
// An exit status of the child meaning it could not become the player, so the case cannot be shown.
constexpr int kCouldNotDropRoot = 125;

struct GameRun {
    int exitCode = -1;  // -1 when killed or crashed
    bool hung = false;
    double seconds = 0;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs the game with `args`, killing it after `limit`. `asPlayer` drops root first, so folder and
/// file permissions hold as they do for a player; the binary is opened before that, so the player
/// runs it wherever the checkout is (a home folder only its owner may enter, say).
GameRun RunGame(const Strings& args, bool asPlayer, std::chrono::seconds limit = std::chrono::seconds(20)) {
    Testing::TempFolder capture;
    const std::string outPath = capture.File("stdout");
    const std::string errPath = capture.File("stderr");
    std::vector<std::string> words{CHECKPOINT_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int binary = open(argv[0], O_RDONLY | O_CLOEXEC);
        if (out < 0 || err < 0 || binary < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (asPlayer && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kPlayerId) != 0 || setuid(kPlayerId) != 0))
            _exit(kCouldNotDropRoot);
        fexecve(binary, argv.data(), environ);
        _exit(127);
    }
    GameRun run;
    if (pid < 0)
        return run;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > limit) {
            run.hung = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = !run.hung && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

/// A folder the player may enter and write in, whoever runs the test.
void OpenToEveryone(const fs::path& folder) {
    fs::permissions(folder, fs::perms::all);
}

class PreferenceFileProcessTest : public testing::Test {
protected:
    PreferenceFileProcessTest() {
        OpenToEveryone(_folder.Path());
        // The player reads the script and the resources from here, wherever the checkout is.
        fs::permissions(_scripts.Path(),
                        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::copy(CHECKPOINT_SOURCE_DIR "/resources", _scripts.Path() / "resources",
                 fs::copy_options::recursive);
        Testing::WriteTextFile(_scripts.Path(), "input.script", "frames 2\ndump\n");
    }

    GameRun RunScript(const std::string& prefs, bool asPlayer) {
        return RunGame({"--headless", "--prefs", prefs, "--resources", _scripts.File("resources"), "--script",
                        _scripts.File("input.script"), "--analytics", "off"},
                       asPlayer);
    }

    Testing::TempFolder _folder;
    Testing::TempFolder _scripts;
};

TEST_F(PreferenceFileProcessTest, APathThatCannotBeAStoreExitsWithOneAtOnceAndIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::string prefs;
        bool asPlayer;
        std::string says;
    };
    const fs::path folder = _folder.Path();
    fs::create_directory(folder / "sealed");
    Testing::WriteTextFile(folder / "sealed", "prefs.sqlite", "a store the player may not reach");
    // Readable and writable, but nobody but root may search it.
    fs::permissions(folder / "sealed", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::others_read | fs::perms::others_write);
    fs::create_directory(folder / "prefs-folder");
    Testing::WriteTextFile(folder / "prefs-folder", "notes.txt", "keep me");
    const Case cases[] = {
        {"file name too long", (folder / std::string(300, 'p')).string(), false, "File name too long"},
        {"folder at the path", (folder / "prefs-folder").string(), false, "is a folder"},
        // Last, since skipping it ends the table.
        {"folder that may not be searched", (folder / "sealed/prefs.sqlite").string(), true,
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strings before = Testing::FolderListing(folder);

        GameRun run = RunScript(c.prefs, c.asPlayer);

        if (run.exitCode == kCouldNotDropRoot)
            GTEST_SKIP() << "running as root, and the game could not be started as another user";
        // Refusing waits on nothing: only a start-up that blocks comes near the kill after 20 s.
        ASSERT_FALSE(run.hung) << "still running after " << run.seconds << " s";
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("checkpoint: error: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(Testing::FolderListing(folder), before);
    }
}

/// A store holding coins and the accepted terms, so the dump shows they were read.
void MakeStore(const std::string& path) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("coins", 37);
    store->SetInt("license_agreement_shown", 1);
}

TEST_F(PreferenceFileProcessTest, ASoundStoreThatCannotBeWrittenIsPlayedFromMemoryAndThePlayerIsTold) {
    struct Case {
        const char* name;
        bool asPlayer;
        std::function<void(const std::string& path)> block;
    };
    sqlite3* holder = nullptr;
    const Case cases[] = {
        {"locked by another process", false,
         [&](const std::string& path) {
             ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         }},
        {"read-only file", true,
         [](const std::string& path) {
             fs::permissions(path, fs::perms::owner_read | fs::perms::others_read);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        fs::permissions(folder.Path(),
                        fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        const std::string prefs = folder.File("prefs.sqlite");
        MakeStore(prefs);
        // Before blocking: closing any descriptor of the file drops this process's locks on it.
        Strings before = Testing::FolderListing(folder.Path());
        c.block(prefs);

        GameRun run = RunScript(prefs, c.asPlayer);

        if (holder) {
            sqlite3_close(holder);
            holder = nullptr;
        }
        if (run.exitCode == kCouldNotDropRoot)
            GTEST_SKIP() << "running as root, and the game could not be started as another user";
        // The launch is a visit whose time cannot be saved either: the exit status says so.
        ASSERT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("[error] Preferences changed since the last save are lost: " + prefs),
                  std::string::npos)
            << run.err;
        auto dump = nlohmann::json::parse(run.out);
        EXPECT_EQ(dump["windows"], nlohmann::json::parse(R"(["Lobby"])"));
        EXPECT_EQ(dump["profile"]["Coins"], 37);
        EXPECT_EQ(dump["storeWritable"], false);
        ASSERT_EQ(dump["log"].size(), 1u) << run.out;
        EXPECT_EQ(dump["log"][0]["level"], "error");
        EXPECT_NE(dump["log"][0]["text"].get<std::string>().find(prefs + " cannot be written"),
                  std::string::npos)
            << dump["log"][0]["text"];
        EXPECT_NE(run.err.find("[error] Preference file " + prefs), std::string::npos) << run.err;
        EXPECT_EQ(Testing::FolderListing(folder.Path()), before);
    }
}

}  // namespace
}  // namespace Engine
