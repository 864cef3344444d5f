/*
 * Checks a container that holds one service per type: Get makes a missing one, Attach hands over a
 * ready one, Find only looks. The Recorder types push their name into a log as they die, so the
 * tests read the order of destruction from that log. The log is declared before the container,
 * whose destructor may still write to it.
 */
#include "engine/core/ContextServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Log = std::vector<std::string>;

/// Writes its going into a shared log.
struct Recorder {
    Recorder(Log* log, std::string name) : log(log), name(std::move(name)) {}
    ~Recorder() { log->push_back(name); }
    Log* log;
    std::string name;
};
// First and Second add nothing to Recorder; they only need to be distinct types, because services
// are told apart by type.
struct First : Recorder {
    using Recorder::Recorder;
};
struct Second : Recorder {
    using Recorder::Recorder;
};
struct Counter {
    int value = 0;
};

TEST(ContextServicesTest, GetMakesOneOnFirstUseAndFindNeverMakesOne) {
    ContextServices services;
    EXPECT_EQ(services.Find<Counter>(), nullptr);
    services.Get<Counter>().value = 4;
    EXPECT_EQ(services.Get<Counter>().value, 4) << "the same one again";
    EXPECT_EQ(services.Find<Counter>(), &services.Get<Counter>());
}

TEST(ContextServicesTest, AttachingAnotherReplacesAndDestroysTheFirstAtOnce) {
    Log log;
    ContextServices services;
    services.Attach(std::make_unique<First>(&log, "old"));
    First& kept = services.Attach(std::make_unique<First>(&log, "new"));
    // Read while the container still lives, so "old" can only come from the replacement.
    EXPECT_EQ(log, (Log{"old"}));
    EXPECT_EQ(services.Find<First>(), &kept);
}

TEST(ContextServicesTest, ServicesGoNewestFirstSoAServiceMayStillUseAnOlderOne) {
    Log log;
    {
        ContextServices services;
        services.Attach(std::make_unique<First>(&log, "first"));
        services.Attach(std::make_unique<Second>(&log, "second"));
    }
    EXPECT_EQ(log, (Log{"second", "first"}));
}

TEST(ContextServicesTest, ClearedServicesAreNoLongerFound) {
    Log log;
    ContextServices services;
    services.Attach(std::make_unique<First>(&log, "first"));
    services.Clear();
    EXPECT_EQ(log, (Log{"first"}));
    EXPECT_EQ(services.Find<First>(), nullptr);
    services.Get<Counter>();
    EXPECT_NE(services.Find<Counter>(), nullptr) << "still usable after a clear";
}

}  // namespace
}  // namespace Engine
