// Kills a process in the middle of saving, over and over, and checks that the store it leaves
// behind always opens and holds one whole save: never a mix of two, never a file moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Long enough to span several pages, so a save is many writes that a kill can fall between.
std::string LongText(int32_t round) {
    return std::string(20000, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

void WriteRound(SqlitePreferenceStore& store, int32_t round) {
    store.SetInt("a", round);
    store.SetInt("b", round);
    store.SetString("c", std::to_string(round));
    store.SetFloat("d", static_cast<float>(round));
    store.SetString("long", LongText(round));
}

/// The child's whole life: save ever newer rounds until killed. Tells the parent through `readyFd`
/// once a first save is done, so every kill lands in the saving loop. Never returns into the test.
[[noreturn]] void SaveUntilKilled(const std::string& path, int readyFd) {
    try {
        auto store = SqlitePreferenceStore::Open(path);
        int32_t round = store->GetInt("a", 0);
        bool told = false;
        for (;;) {
            WriteRound(*store, ++round);
            if (!store->Save())
                _exit(3);
            if (!told) {
                told = write(readyFd, "r", 1) == 1;
                if (!told)
                    _exit(4);
            }
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(SqlitePreferenceStoreCrash, KilledWhileSavingLeavesTheOldOrTheNewState) {
    Testing::TempFolder folder;
    const std::string path = folder.File("prefs.db");
    {
        auto store = SqlitePreferenceStore::Open(path);
        WriteRound(*store, 0);
        ASSERT_TRUE(store->Save());
    }

    // A fixed seed keeps the spread of delays the same from run to run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int32_t previous = 0;
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SaveUntilKilled(path, ready[1]);
        }
        close(ready[1]);
        char signal = 0;
        bool childSaved = read(ready[0], &signal, 1) == 1;
        close(ready[0]);
        if (childSaved)
            usleep(delayMicroseconds(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(childSaved) << "the child ended before saving, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        int32_t round = store->GetInt("a", -1);
        EXPECT_EQ(store->GetInt("b", -1), round);
        EXPECT_EQ(store->GetString("c", ""), std::to_string(round));
        EXPECT_EQ(store->GetFloat("d", -1.0f), static_cast<float>(round));
        EXPECT_EQ(store->GetString("long", ""), LongText(round));
        // The child finished at least one save after the state the previous round found.
        EXPECT_GT(round, previous);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        previous = round;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace Engine
