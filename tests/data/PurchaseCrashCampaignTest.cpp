// A child process buys the store's items one after another through the store's own purchase (and,
// once it owns everything, starts a new game with the same coins), telling the parent through a pipe
// each time a purchase was saved. The parent kills it at a random moment, reopens the store and
// checks that the coins and the owned items still add up: no coins lost without the item, no item
// without the coins, the chosen look owned, no acknowledged purchase lost. scripts/crash.sh runs any
// number of rounds; the suite runs a few.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/StoreConfig.h"
#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "data/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "lobby/Purchase.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

namespace fs = std::filesystem;

constexpr long kDefaultRounds = 40;
constexpr long kMaxRounds = 10'000'000;
// Enough for every item of the store, so a game buys all of them before it starts again.
constexpr int32_t kStartingCoins = 100'000;
constexpr int kCreationEvery = 4;
constexpr int kMaxDelay = 150000;  // microseconds after the fork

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

/// Every item a player can buy, in the order the child buys them.
std::vector<StoreItem> ForSale(const StoreConfig& prices) {
    std::vector<StoreItem> items;
    for (int32_t value = 0; value < kObjectsTypeCount; ++value) {
        auto type = static_cast<ObjectsType>(value);
        const auto& defaults = UserData::DefaultItems;
        if (std::find(defaults.begin(), defaults.end(), type) == defaults.end())
            items.push_back(prices.GetStoreItem(type));
    }
    return items;
}

/// The child's life: a new game, then purchases until everything is owned, again and again, until
/// killed; each saved step is acknowledged.
[[noreturn]] void BuyUntilKilled(const std::string& path, const std::vector<StoreItem>& items,
                                 int ackFd) {
    try {
        auto store = Engine::SqlitePreferenceStore::Open(path);
        Engine::EngineContext::Current().preferences = store.get();
        UserData& user = UserData::Instance();
        for (int32_t step = 1;; ++step) {
            auto next = std::find_if(items.begin(), items.end(), [&](const StoreItem& item) {
                return !user.IsPurchased(item.type);
            });
            if (!store->HasKey(PreferenceKeys::Coins) || next == items.end()) {
                Storage::Transaction([&] {
                    Storage::Clear();
                    user.SetCoins(kStartingCoins);
                });
            } else {
                Lobby::BuyAndChoose(user, *next);
            }
            if (!store->IsWritable())
                _exit(3);
            if (write(ackFd, &step, sizeof step) != sizeof step)
                _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

/// How far a game has got: -1 before the first new game, otherwise how many items it has bought.
int NextProgress(int progress, size_t forSale) {
    return progress < 0 || progress == static_cast<int>(forSale) ? 0 : progress + 1;
}

struct Figures {
    long rounds = 0;
    long acknowledged = 0;
    long purchasesFound = 0;
    long unreadable = 0;
    long coinsLostWithoutTheItem = 0;
    long itemsWithoutTheCoins = 0;
    long lookNotOwned = 0;
    long lostAcknowledged = 0;
    long mixed = 0;
    long childFailures = 0;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "rounds " << f.rounds << ", acknowledged steps " << f.acknowledged
               << ", items owned when reopened (summed) " << f.purchasesFound << "; unreadable stores "
               << f.unreadable << ", coins lost without the item " << f.coinsLostWithoutTheItem
               << ", items without the coins " << f.itemsWithoutTheCoins << ", chosen looks not owned "
               << f.lookNotOwned << ", lost acknowledged purchases " << f.lostAcknowledged
               << ", mixed states " << f.mixed << ", children that failed on their own " << f.childFailures;
}

int32_t LastAcknowledged(int fd) {
    int32_t last = 0;
    int32_t n = 0;
    while (read(fd, &n, sizeof n) == sizeof n)
        last = n;
    return last;
}

TEST(PurchaseCrashCampaign, KilledAtRandomMomentsAPurchaseIsKeptWholeOrNotAtAll) {
    const long rounds = RoundsAsked();
    Testing::TempFolder folder;
    const std::string path = folder.File("prefs.sqlite");
    const std::vector<StoreItem> items =
        ForSale(StoreConfig::Load(Engine::Resources(CHECKPOINT_SOURCE_DIR "/resources")));
    const char* seedText = std::getenv("CHECKPOINT_CRASH_SEED");
    std::mt19937 random(seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 20261226u);

    Figures figures;
    int progress = -1;
    for (long round = 0; round < rounds; ++round) {
        if (round % kCreationEvery == 0) {
            for (const char* suffix : {"", "-journal"})
                fs::remove(path + suffix);
            progress = -1;
        }
        const int delay = std::uniform_int_distribution<int>(0, kMaxDelay)(random);
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            BuyUntilKilled(path, items, acks[1]);
        }
        close(acks[1]);
        usleep(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const int32_t last = LastAcknowledged(acks[0]);
        close(acks[0]);
        ++figures.rounds;
        figures.acknowledged += last;
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            ++figures.childFailures;
            ADD_FAILURE() << "round " << round << ": the child ended by itself, status " << status;
        }

        // The progress the acknowledged steps reach, and the one after, whose save may have ended
        // unacknowledged.
        std::vector<int> reachable{progress};
        for (int32_t n = 1; n <= last + 1; ++n)
            reachable.push_back(NextProgress(reachable.back(), items.size()));

        Engine::LogCapture log;
        std::unique_ptr<Engine::SqlitePreferenceStore> store;
        try {
            store = Engine::SqlitePreferenceStore::Open(path);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "round " << round << ": " << error.what();
        }
        if (!store || !log.Lines().empty()) {
            ++figures.unreadable;
            ADD_FAILURE() << "round " << round << ": the store was not readable as it was left";
            progress = -1;
            continue;
        }
        Engine::EngineContext::Current().preferences = store.get();
        UserData& user = UserData::Instance();
        int found = -1;
        if (store->HasKey(PreferenceKeys::Coins)) {
            int64_t spent = 0;
            found = 0;
            bool inOrder = true;
            for (const StoreItem& item : items) {
                if (!user.IsPurchased(item.type))
                    continue;
                spent += item.price;
                // Bought in list order: an item owned after a gap is a state no purchase gives.
                inOrder = inOrder && found == static_cast<int>(&item - items.data());
                ++found;
            }
            figures.coinsLostWithoutTheItem += user.Coins() + spent < kStartingCoins;
            figures.itemsWithoutTheCoins += user.Coins() + spent > kStartingCoins;
            figures.mixed += !inOrder;
            for (ObjectsType look : {user.Desktop(), user.Detector(), user.OfficerUniform(),
                                     user.OfficerHat(), user.OfficerAccessories()})
                figures.lookNotOwned += !user.IsPurchased(look);
            figures.purchasesFound += found;
        }
        store.reset();

        if (found == reachable[last] || found == reachable[last + 1]) {
            progress = found;
            continue;
        }
        bool older =
            std::find(reachable.begin(), reachable.begin() + last, found) != reachable.begin() + last;
        ++(older ? figures.lostAcknowledged : figures.mixed);
        ADD_FAILURE() << "round " << round << ": after " << last << " acknowledged steps the store holds "
                      << found << " items, expected " << reachable[last] << " or " << reachable[last + 1];
        progress = found;
    }

    std::cout << "purchase crash campaign: " << figures << std::endl;
    EXPECT_EQ(figures.unreadable, 0);
    EXPECT_EQ(figures.coinsLostWithoutTheItem, 0);
    EXPECT_EQ(figures.itemsWithoutTheCoins, 0);
    EXPECT_EQ(figures.lookNotOwned, 0);
    EXPECT_EQ(figures.lostAcknowledged, 0);
    EXPECT_EQ(figures.mixed, 0);
    EXPECT_EQ(figures.childFailures, 0);
}

}  // namespace
}  // namespace Checkpoint
