/*
 * Checks an event whose listeners are either free callables or an object paired with one of its
 * methods. Raise goes through a snapshot: a listener added meanwhile waits for the next raise and
 * a removed one still gets its last call, but one whose owner has died is skipped. The tests let
 * listeners change the event or destroy objects in mid-raise, then compare the whole log, so a
 * wrong order or an extra call fails too.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Log = std::vector<std::string>;

/// An engine object with two handlers that log "name:value" and "name:other value".
struct Listener final : Object {
    Listener(Log& log, std::string name) : log(log), name(std::move(name)) {}

    void OnValue(int value) {
        log.push_back(name + ":" + std::to_string(value));
        // The entry is logged before the action runs, so a listener's own call comes ahead of
        // whatever the action causes.
        if (then)
            then();
    }
    void OnOther(int value) { log.push_back(name + ":other " + std::to_string(value)); }

    // Held by reference, so the log must outlive the listener; the fixture's log outlives those
    // local to a test.
    Log& log;
    std::string name;
    std::function<void()> then;  // runs inside OnValue, to change things during a raise
};

/// An engine object that owns an event, as a component owning a "changed" event would.
struct Holder final : Object {
    Event<int> changed;
};

class EventTest : public ::testing::Test {
protected:
    std::function<void(int)> Logging(std::string name) {
        // The name is copied into the callable, but the log is reached through the fixture.
        return [this, name](int value) { log.push_back(name + ":" + std::to_string(value)); };
    }

    Log log;
    Event<int> event;
};

TEST_F(EventTest, CallsListenersInTheOrderAddedWithTheRaisedArguments) {
    Listener a(log, "a");
    Listener b(log, "b");
    // Added as b, free, a, so neither creation order nor name order would pass by chance.
    event.Add(&b, &Listener::OnValue);
    event.Add(Logging("free"));
    event.Add(&a, &Listener::OnValue);
    event.Raise(4);
    EXPECT_EQ(log, (Log{"b:4", "free:4", "a:4"}));
}

TEST_F(EventTest, RaisingWithoutListenersDoesNothing) {
    EXPECT_FALSE(event.HasListeners());
    event.Raise(1);
    auto id = event.Add(Logging("gone"));
    event.Remove(id);
    event.Raise(2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventTest, ListenerAddedDuringARaiseWaitsForTheNextRaise) {
    Listener adder(log, "adder");
    adder.then = [this] { event.Add(Logging("late")); };
    event.Add(&adder, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"adder:1"}));
    // Keeps the second raise from adding another "late" listener.
    adder.then = nullptr;
    event.Raise(2);
    EXPECT_EQ(log, (Log{"adder:1", "adder:2", "late:2"}));
}

TEST_F(EventTest, ListenerRemovedDuringARaiseIsStillCalledInThatRaiseOnly) {
    Listener remover(log, "remover");
    Listener victim(log, "victim");
    // The victim is removed but still alive, so the first raise calls it from the snapshot and
    // only the second leaves it out.
    remover.then = [this, &victim] { event.Remove(&victim, &Listener::OnValue); };
    event.Add(&remover, &Listener::OnValue);
    event.Add(&victim, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"remover:1", "victim:1", "remover:2"}));
}

TEST_F(EventTest, ListenerRemovingItselfDuringARaiseIsNotCalledAgain) {
    Listener quitter(log, "quitter");
    quitter.then = [this, &quitter] { event.Remove(&quitter, &Listener::OnValue); };
    event.Add(&quitter, &Listener::OnValue);
    event.Add(Logging("next"));
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (Log{"quitter:1", "next:1", "next:2"}));
}

TEST_F(EventTest, RemovingByOwnerAndMethodTakesOnlyThatPair) {
    Listener a(log, "a");
    Listener b(log, "b");
    struct Case {
        const char* what;
        std::function<void()> remove;
        Log expected;
    };
    // With nothing removed, a raise of 1 logs "a:1", "a:other 1", "b:1"; each expected log is that
    // list without the removed pair.
    const Case cases[] = {
        {"same method, other owner", [&] { event.Remove(&a, &Listener::OnValue); }, {"a:other 1", "b:1"}},
        {"same owner, other method", [&] { event.Remove(&a, &Listener::OnOther); }, {"a:1", "b:1"}},
        {"a pair never added", [&] { event.Remove(&b, &Listener::OnOther); }, {"a:1", "a:other 1", "b:1"}},
    };
    for (const Case& c : cases) {
        // The event and the log belong to the fixture, so both are emptied or one case would leak
        // into the next.
        event.Clear();
        log.clear();
        event.Add(&a, &Listener::OnValue);
        event.Add(&a, &Listener::OnOther);
        event.Add(&b, &Listener::OnValue);
        c.remove();
        event.Raise(1);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(EventTest, RemovingAPairAddedTwiceTakesOneOfThem) {
    Listener a(log, "a");
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Remove(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (Log{"a:1"}));
}

TEST_F(EventTest, RemovingByIdOrByOwnerLeavesTheOthers) {
    Listener a(log, "a");
    auto first = event.Add(Logging("first"));
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnOther);
    event.Add(Logging("last"));
    event.Remove(first);
    // Takes both of a's methods in one call, while the free listener "last" has no owner to match.
    event.RemoveAll(&a);
    event.Raise(3);
    EXPECT_EQ(log, (Log{"last:3"}));
}

TEST_F(EventTest, ListenerOfADestroyedOwnerIsNeverCalledEvenWithoutRemovingItself) {
    auto gone = std::make_unique<Listener>(log, "gone");
    event.Add(gone.get(), &Listener::OnValue);
    event.Add(Logging("free"));
    gone.reset();
    // A newcomer may take the freed slot (and, without a sanitizer, the very address).
    Listener newcomer(log, "newcomer");
    event.Raise(1);
    EXPECT_EQ(log, (Log{"free:1"}));
}

TEST_F(EventTest, ListenersOfDestroyedOwnersNoLongerCount) {
    auto gone = std::make_unique<Listener>(log, "gone");
    event.Add(gone.get(), &Listener::OnValue);
    gone.reset();
    // No raise happens in between, so the count itself must leave out dead owners rather than rely
    // on a raise to drop them.
    EXPECT_FALSE(event.HasListeners());
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Add(Logging("free"));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(EventTest, OwnerDestroyedDuringARaiseIsNotCalledLaterInIt) {
    Listener killer(log, "killer");
    auto victim = std::make_unique<Listener>(log, "victim");
    // The victim is alive when the raise starts and dead when its turn comes, so its owner must be
    // looked up just before each call.
    killer.then = [&victim] { victim.reset(); };
    event.Add(&killer, &Listener::OnValue);
    event.Add(victim.get(), &Listener::OnValue);
    event.Add(Logging("free"));
    event.Raise(1);
    EXPECT_EQ(log, (Log{"killer:1", "free:1"}));
}

TEST_F(EventTest, ListenerMayDestroyTheEventsOwnerDuringItsRaise) {
    auto holder = std::make_unique<Holder>();
    Listener bound(log, "bound");
    holder->changed.Add([&holder, this](int value) {
        log.push_back("destroyer:" + std::to_string(value));
        // Destroys the event while its Raise is still running, so what remains of the raise must
        // not depend on the event's own storage.
        holder.reset();
    });
    holder->changed.Add(Logging("after"));
    holder->changed.Add(&bound, &Listener::OnValue);
    holder->changed.Raise(5);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(log, (Log{"destroyer:5", "after:5", "bound:5"})) << "the rest of the snapshot runs";
}

}  // namespace
}  // namespace Engine
