// A child process writes the game's keys the way the game does (set, then save at once) and tells
// the parent through a pipe each time a save returned success. The parent kills it at a random
// moment, some rounds while the store is still being created, reopens the store and compares it
// with what was acknowledged. scripts/crash.sh runs any number of rounds; the suite runs a few.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

using Value = std::variant<std::string, int32_t, float>;
using State = std::map<std::string, Value>;

constexpr int kDefaultRounds = 40;
constexpr long kMaxRounds = 10'000'000;
// Every few rounds start from no file at all, so kills land in the store's creation too.
constexpr int kCreationEvery = 4;
// Kill moments, in microseconds after the fork: up to a few saves in, or within the creation.
constexpr int kMaxDelay = 20000;
constexpr int kMaxCreationDelay = 6000;

/// The rounds asked for in CHECKPOINT_CRASH_ROUNDS, or the suite's short run.
long RoundsAsked() {
    const char* text = std::getenv("CHECKPOINT_CRASH_ROUNDS");
    if (!text || !*text)
        return kDefaultRounds;
    char* end = nullptr;
    long rounds = std::strtol(text, &end, 10);
    if (*end != '\0' || rounds < 1 || rounds > kMaxRounds) {
        ADD_FAILURE() << "CHECKPOINT_CRASH_ROUNDS must be a whole number from 1 to " << kMaxRounds << ", not "
                      << text;
        return 0;
    }
    return rounds;
}

/// Write number `n` of a round: one of the game's keys, with a value that differs at each write.
std::pair<std::string, Value> WriteNumber(uint32_t seed, int32_t n) {
    switch ((seed + static_cast<uint32_t>(n)) % 5) {
        case 0:
            return {"coins", n * 10};
        case 1:
            return {"current_level", n};
        case 2: {
            // An owned-items list grows like a player's purchases, spanning more bytes each time.
            std::string items = "4 0 8 22 17";
            for (int32_t i = 0; i < n % 40; ++i)
                items += " " + std::to_string(n + i);
            return {"purchased_items", items};
        }
        case 3:
            return {"officer_hat", n % 23};
        default:
            return {"volume", static_cast<float>(n) / 8.0f};
    }
}

void Apply(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        store.SetString(key, *text);
    else if (const auto* number = std::get_if<int32_t>(&value))
        store.SetInt(key, *number);
    else
        store.SetFloat(key, std::get<float>(value));
}

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = {"coins", "current_level", "purchased_items", "officer_hat",
                                                  "volume"};
    return keys;
}

/// The store's values of every key written, read with the type each was written with.
State Read(const SqlitePreferenceStore& store) {
    State state;
    for (const std::string& key : Keys()) {
        if (!store.HasKey(key))
            continue;
        if (key == "purchased_items")
            state[key] = store.GetString(key, "");
        else if (key == "volume")
            state[key] = store.GetFloat(key, -1.0f);
        else
            state[key] = store.GetInt(key, -1);
    }
    return state;
}

/// The child's whole life: write and save until killed, acknowledging each successful save.
[[noreturn]] void WriteUntilKilled(const std::string& path, uint32_t seed, int ackFd) {
    try {
        auto store = SqlitePreferenceStore::Open(path);
        for (int32_t n = 1;; ++n) {
            auto [key, value] = WriteNumber(seed, n);
            Apply(*store, key, value);
            if (!store->Save())
                _exit(3);
            if (write(ackFd, &n, sizeof n) != sizeof n)
                _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

struct Figures {
    long rounds = 0;
    long creationRounds = 0;
    long killedBeforeFirstSave = 0;
    long killedWhileCreating = 0;
    long journalsLeft = 0;
    long acknowledged = 0;
    long unacknowledgedKept = 0;
    long unreadable = 0;
    long lostAcknowledged = 0;
    long mixed = 0;
    long childFailures = 0;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "rounds " << f.rounds << " (from no file: " << f.creationRounds
               << "), killed before the first save " << f.killedBeforeFirstSave
               << " (of which with the file begun: " << f.killedWhileCreating << "), journals left by a kill "
               << f.journalsLeft << ", acknowledged writes " << f.acknowledged
               << ", unacknowledged write found saved " << f.unacknowledgedKept << "; unreadable stores "
               << f.unreadable << ", lost acknowledged writes " << f.lostAcknowledged << ", mixed states "
               << f.mixed << ", children that failed on their own " << f.childFailures;
}

/// The last number the child acknowledged, 0 for none; the pipe keeps what a killed child wrote.
int32_t LastAcknowledged(int fd) {
    int32_t last = 0;
    int32_t n = 0;
    while (read(fd, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

TEST(PreferenceCrashCampaign, KilledAtRandomMomentsTheStoreKeepsEveryAcknowledgedWrite) {
    const long rounds = RoundsAsked();
    Testing::TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    // A fixed seed repeats the same spread of kill moments; CHECKPOINT_CRASH_SEED picks another.
    const char* seedText = std::getenv("CHECKPOINT_CRASH_SEED");
    std::mt19937 random(seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 20240611u);

    Figures figures;
    State found;
    for (long round = 0; round < rounds; ++round) {
        bool creation = round % kCreationEvery == 0;
        if (creation) {
            fs::remove(path);
            fs::remove(path + "-journal");
            found.clear();
        }
        const uint32_t seed = random();
        const int delay =
            std::uniform_int_distribution<int>(0, creation ? kMaxCreationDelay : kMaxDelay)(random);

        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            WriteUntilKilled(path, seed, acks[1]);
        }
        close(acks[1]);
        usleep(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const int32_t last = LastAcknowledged(acks[0]);
        close(acks[0]);

        ++figures.rounds;
        figures.creationRounds += creation;
        figures.acknowledged += last;
        figures.killedBeforeFirstSave += last == 0;
        figures.killedWhileCreating += creation && last == 0 && fs::exists(path);
        figures.journalsLeft += fs::exists(path + "-journal");
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ++figures.childFailures;
            ADD_FAILURE() << "round " << round << ": the child ended by itself, status " << status;
        }

        // What the store must hold: the state before the round plus the acknowledged writes, and
        // perhaps the one write whose save ended but was not acknowledged yet.
        std::vector<State> expected{found};
        for (int32_t n = 1; n <= last + 1; ++n) {
            expected.push_back(expected.back());
            auto [key, value] = WriteNumber(seed, n);
            expected.back()[key] = value;
        }

        LogCapture log;
        std::optional<State> reopened;
        try {
            reopened = Read(*SqlitePreferenceStore::Open(path));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "round " << round << ": " << error.what();
        }
        bool movedAside = false;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
                movedAside = true;
                fs::remove(entry.path());
            }
        if (!reopened || movedAside || !log.Lines().empty()) {
            ++figures.unreadable;
            ADD_FAILURE() << "round " << round << ": the store was not readable as it was left"
                          << (log.Lines().empty() ? "" : ": " + log.Lines().front().text);
            found = reopened.value_or(State{});
            continue;
        }
        found = *reopened;
        if (found == expected[last] || found == expected[last + 1]) {
            figures.unacknowledgedKept += found == expected[last + 1];
            continue;
        }
        bool older = false;
        for (int32_t n = 0; n < last && !older; ++n)
            older = found == expected[n];
        if (older)
            ++figures.lostAcknowledged;
        else
            ++figures.mixed;
        ADD_FAILURE() << "round " << round << ": after " << last << " acknowledged writes the store holds "
                      << (older ? "an older state" : "a state no sequence of saves gives");
    }

    std::cout << "crash campaign: " << figures << std::endl;
    EXPECT_EQ(figures.unreadable, 0);
    EXPECT_EQ(figures.lostAcknowledged, 0);
    EXPECT_EQ(figures.mixed, 0);
    EXPECT_EQ(figures.childFailures, 0);
}

}  // namespace
}  // namespace Engine
