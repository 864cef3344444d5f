// How the dispatcher picks back ends and shapes each event, seen from back ends that record calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "statistics/RecordingHandler.h"
#include "statistics/Statistic.h"

namespace Statistics {
namespace {

using Strings = std::vector<std::string>;
using Type = Statistic::Type;
using Testing::RecordingHandler;

// Tests register recording back ends that all append to one list, so a single comparison checks
// who was called, in what order and with what.
class StatisticSendEventTest : public testing::Test {
protected:
    // Registering also initialises the back end, which leaves an "Initialize" line in calls; tests
    // that compare only events clear the list first.
    void Add(Type type, const std::string& name, bool fails = false) {
        Statistic::Register(std::make_unique<RecordingHandler>(type, name, calls, fails));
    }

    // The back ends hold a reference to this list, so it must outlive any event sent to them.
    Strings calls;
};

// Just one form changes the event name: a name sent alone, and then only for the attribution
// service. As soon as types or a group are given, the name goes out as written. A second text
// after the group becomes a parameter key with the number 1, so the recorder shows it without
// quotes.
TEST_F(StatisticSendEventTest, EachFormReachesItsBackEndsInRegistrationOrder) {
    struct Case {
        const char* name;
        std::function<void()> send;
        Strings expected;
    };
    const Case cases[] = {
        {"name only: the attribution service gets the ap_ prefix",
         [] { Statistic::SendEvent("level_up"); },
         {"metrica level_up", "flyer ap_level_up"}},
        {"name only, already prefixed: no second prefix",
         [] { Statistic::SendEvent("ap_x"); },
         {"metrica ap_x", "flyer ap_x"}},
        {"name only, a prefix without its underscore is no prefix",
         [] { Statistic::SendEvent("apx"); },
         {"metrica apx", "flyer ap_apx"}},
        {"name with types: unchanged, no prefix",
         [] { Statistic::SendEvent("level_up", {Type::AppsFlyer}); },
         {"flyer level_up"}},
        {"types in reverse order and listed twice: registration order, once each",
         [] {
             // Walking the requested types would give flyer, metrica, flyer. The expected two
             // lines need a walk over the registered back ends that asks whether each one's type
             // is listed.
             Statistic::SendEvent("x", {Type::AppsFlyer, Type::AppMetrica, Type::AppsFlyer});
         },
         {"metrica x", "flyer x"}},
        {"empty types: nobody", [] { Statistic::SendEvent("x", std::vector<Type>{}); }, {}},
        {"group and name: the name becomes a key with the number 1",
         [] { Statistic::SendEvent("progress", "progress_load_level"); },
         {"metrica progress {progress_load_level: 1}", "flyer progress {progress_load_level: 1}"}},
        {"group and name with types",
         [] { Statistic::SendEvent("progress", "progress_load_level_3", {Type::AppMetrica}); },
         {"metrica progress {progress_load_level_3: 1}"}},
        {"group and map: the map unchanged",
         [] {
             // The recorder quotes texts only, so 5 and "x" show that each value keeps its type on
             // the way.
             Statistic::SendEvent("g", EventParameters{{"a", 5}, {"b", "x"}});
         },
         {"metrica g {a: 5, b: \"x\"}", "flyer g {a: 5, b: \"x\"}"}},
        {"group and map with types",
         [] {
             Statistic::SendEvent("g", EventParameters{{"a", 5}}, {Type::AppsFlyer});
         },
         {"flyer g {a: 5}"}},
    };
    // This order decides the order of the expected lines in every case above.
    Add(Type::AppMetrica, "metrica");
    Add(Type::AppsFlyer, "flyer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the two "Initialize" lines before the first case and the previous case's calls
        // before the others.
        calls.clear();
        c.send();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(StatisticSendEventTest, WithoutBackEndsEveryFormDoesNothing) {
    Engine::LogCapture log;
    Statistic::SendEvent("a");
    Statistic::SendEvent("a", {Type::AppMetrica});
    Statistic::SendEvent("g", "a");
    Statistic::SendEvent("g", EventParameters{{"a", 1}}, {Type::AppsFlyer});
    // Having nobody to send to is a normal state, so it must not even be logged.
    EXPECT_TRUE(log.Lines().empty());

    // Registered back ends of another type are not reached either.
    Add(Type::AppMetrica, "metrica");
    // Removes the "Initialize" line, so an empty list afterwards means the event was not
    // delivered.
    calls.clear();
    Statistic::SendEvent("g", "a", {Type::AppsFlyer});
    EXPECT_EQ(calls, Strings{});
}

// The failing back end comes first, with one of another type and one of its own type behind it, so
// both would miss the event if the exception ended the loop.
TEST_F(StatisticSendEventTest, AFailingBackEndDropsTheEventSilentlyAndTheNextStillGetsIt) {
    // Registration still succeeds, as the recorder throws only while reporting and not in
    // Initialize.
    Add(Type::AppsFlyer, "broken", true);
    Add(Type::AppMetrica, "metrica");
    Add(Type::AppsFlyer, "flyer");
    Engine::LogCapture log;
    calls.clear();

    EXPECT_NO_THROW(Statistic::SendEvent("level_up"));
    EXPECT_NO_THROW(Statistic::SendEvent("progress", "progress_level_passed", {Type::AppsFlyer}));

    // The recorder notes a call before throwing, so the broken back end's lines appear too. The
    // second event names AppsFlyer only, which is why metrica has a single line.
    EXPECT_EQ(calls, (Strings{"broken ap_level_up", "metrica level_up", "flyer ap_level_up",
                              "broken progress {progress_level_passed: 1}",
                              "flyer progress {progress_level_passed: 1}"}));
    EXPECT_TRUE(log.Lines().empty());
}

// Unlike the other tests, this one creates the real back ends, so it compares their types instead
// of recorded calls.
TEST_F(StatisticSendEventTest, InitializeMakesTheListedBackEndsAndWarnsOfUnknownOnes) {
    struct Case {
        const char* name;
        std::vector<Type> types;
        std::vector<Type> registered;
        Strings warnings;
    };
    const Case cases[] = {
        {"both", {Type::AppMetrica, Type::AppsFlyer}, {Type::AppMetrica, Type::AppsFlyer}, {}},
        {"list order is kept", {Type::AppsFlyer, Type::AppMetrica}, {Type::AppsFlyer, Type::AppMetrica}, {}},
        {"no check for doubles",
         {Type::AppMetrica, Type::AppMetrica},
         {Type::AppMetrica, Type::AppMetrica},
         {}},
        {"none", {}, {}, {}},
        {"an unknown value is named by its number; the rest still register",
         {Type::AppMetrica, static_cast<Type>(7), Type::AppsFlyer},
         {Type::AppMetrica, Type::AppsFlyer},
         {"Statistic network 7 not implemented yet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Initialize adds to what is already registered, so each case needs a context of its own
        // for its list to match exactly.
        Engine::EngineContext run;
        Engine::LogCapture log;
        Statistic::Initialize(c.types);

        std::vector<Type> registered;
        for (const auto& handler : Statistic::Handlers())
            registered.push_back(handler->GetType());
        EXPECT_EQ(registered, c.registered);
        Strings warnings;
        // Every log line is collected whatever its level, so the cases with no warnings also prove
        // that start-up logs nothing else.
        for (const Engine::LogLine& line : log.Lines())
            warnings.push_back(line.text);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(StatisticSendEventTest, RegisterInitialisesTheBackEndBeforeItGetsEvents) {
    Add(Type::AppMetrica, "metrica");
    Statistic::SendEvent("a");
    // Exactly one "Initialize" stands before the event: registering does it, and sending does not
    // repeat it.
    EXPECT_EQ(calls, (Strings{"metrica Initialize", "metrica a"}));
}

}  // namespace
}  // namespace Statistics
