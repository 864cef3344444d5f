// The scene component: the back ends it registers at creation, and the visit it reports on focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PreferenceKeys.h"
#include "engine/core/Log.h"
#include "engine/core/VirtualClock.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Scene.h"
#include "statistics/AnalyticsJournal.h"
#include "statistics/JournalLines.h"
#include "statistics/Statistic.h"
#include "support/ScopedPreferences.h"
#include "support/TempFolder.h"

namespace Statistics {
namespace {

using Strings = std::vector<std::string>;
using Type = Statistic::Type;
using Checkpoint::PreferenceKeys::FsVisit;
using Testing::kVisitLine;

// The members set up a run with a journal, a clock, preferences and an empty scene; a test then
// adds components and reads what reached the file.
class StatisticComponentTest : public testing::Test {
protected:
    // The context keeps only a pointer, so the clock has to live as long as code may ask for the
    // time.
    void SetUp() override { Engine::EngineContext::Current().clock = &clock; }

    /// A component whose creation hook runs when it enters the scene, after its fields are set.
    Statistic& AddStatistic(bool appMetrica, bool appsFlyer, const std::string& key = "") {
        auto object = std::make_unique<Engine::GameObject>("Statistic");
        auto* statistic = object->AddComponent<Statistic>();
        statistic->appMetrica = appMetrica;
        statistic->appsFlyer = appsFlyer;
        statistic->appsFlyerDevKey = key;
        // Moving the unique_ptr changes the owner but not the component's address, so the returned
        // reference stays good while the scene keeps the object.
        scene.AddRoot(std::move(object));
        return *statistic;
    }
    static std::vector<Type> Registered() {
        std::vector<Type> types;
        for (const auto& handler : Statistic::Handlers())
            types.push_back(handler->GetType());
        return types;
    }
    Strings Lines() const { return Testing::JournalLines(journal.Path()); }
    // Tells a visit never stored from one stored as 0, which GetInt with its default of 0 could
    // not.
    std::optional<int32_t> StoredVisit() {
        if (!prefs.Store().HasKey(FsVisit))
            return std::nullopt;
        return prefs.Store().GetInt(FsVisit, 0);
    }

    // Declared before the journal, whose initialiser takes its path from this folder.
    Testing::TempFolder folder;
    AnalyticsJournal& journal = Engine::EngineContext::Current().Services().Attach(
        std::make_unique<AnalyticsJournal>(folder.File("analytics.jsonl")));
    // The quarter second must be cut off, so visits are stored as 1'700'000'000.
    Engine::VirtualClock clock{1'700'000'000.25};
    Testing::ScopedPreferences prefs;
    Engine::Scene scene;
};

TEST_F(StatisticComponentTest, CreationRegistersTheBackEndsSwitchedOnInFixedOrder) {
    struct Case {
        bool appMetrica, appsFlyer;
        std::vector<Type> registered;
    };
    const Case cases[] = {
        {true, true, {Type::AppMetrica, Type::AppsFlyer}},
        {false, true, {Type::AppsFlyer}},
        {true, false, {Type::AppMetrica}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.appMetrica << c.appsFlyer);
        // Back ends are kept per context, so without a new one each case would also find those of
        // the cases before it.
        Engine::EngineContext run;
        AddStatistic(c.appMetrica, c.appsFlyer);
        EXPECT_EQ(Registered(), c.registered);
    }
}

TEST_F(StatisticComponentTest, ASecondComponentRegistersItsBackEndsAgain) {
    AddStatistic(true, true);
    AddStatistic(false, true);
    EXPECT_EQ(Registered(), (std::vector<Type>{Type::AppMetrica, Type::AppsFlyer, Type::AppsFlyer}));

    // Two attribution back ends are now registered and each writes the event, hence two equal
    // lines. Naming the type also keeps the event name free of the ap_ prefix, as kVisitLine
    // expects.
    Statistic::SendEvent("fs_visit", {Type::AppsFlyer});
    Strings lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kVisitLine), 2);
}

TEST_F(StatisticComponentTest, TheDeveloperKeyReachesTheServiceButNeverTheFileOrTheLog) {
    Engine::LogCapture log;
    AddStatistic(false, true, "s3cr3t-k3y");
    AddStatistic(false, true, "");
    Statistic::SendEvent("level_up");

    Strings lines = Lines();
    // Two start lines, one for each component, then level_up once from each of the two back ends.
    ASSERT_EQ(lines.size(), 4u);
    // The file says only whether a key was given, never the key itself.
    EXPECT_EQ(lines[0], R"({"service":"install-attribution","start":{"appId":"checkpoint",)"
                        R"("callbacks":"AppsFlyerTrackerCallbacks","debug":1,"devKey":"set"}})");
    EXPECT_NE(lines[1].find(R"("devKey":"none")"), std::string::npos) << lines[1];
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    for (const Engine::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
}

// A visit is sent on focus gain when none is stored, when the stored time lies ahead of the clock,
// or when its age is over 1200 seconds. An age of exactly 1200 sends nothing, 1201 does. For the
// smallest int32_t the age is 1'700'000'000 + 2'147'483'648 = 3'847'483'648, too large for 32
// bits, so the subtraction needs a wider type.
TEST_F(StatisticComponentTest, FocusGainSendsTheVisitOnlyWhenTheLastIsMoreThan1200SecondsOld) {
    const int32_t now = 1'700'000'000;
    struct Case {
        const char* name;
        std::optional<int32_t> stored;
        bool gained;
        bool sent;
        std::optional<int32_t> storedAfter;
    };
    const Case cases[] = {
        {"first visit ever", std::nullopt, true, true, now},
        {"exactly 1200 seconds old", now - 1200, true, false, now - 1200},
        {"1201 seconds old", now - 1201, true, true, now},
        {"just sent", now, true, false, now},
        {"stored in the future (the clock went back): no recent visit", now + 5000, true, true, now},
        {"a second in the future", now + 1, true, true, now},
        {"far in the past: no overflow", std::numeric_limits<int32_t>::min(), true, true, now},
        {"focus lost, however old", now - 99999, false, false, now - 99999},
        {"focus lost, never sent", std::nullopt, false, false, std::nullopt},
    };
    // Both back ends are on, yet a gain adds a single line: the visit is addressed to the
    // attribution service alone.
    AddStatistic(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, so the cases without a stored value really start
        // with no key.
        prefs.Store().DeleteAll();
        if (c.stored)
            prefs.Store().SetInt(FsVisit, *c.stored);
        // The file already holds the start line and earlier cases' visits, so only lines past this
        // count belong to the case.
        size_t before = Lines().size();

        scene.BroadcastFocus(c.gained);

        Strings lines = Lines();
        Strings added(lines.begin() + static_cast<long>(before), lines.end());
        EXPECT_EQ(added, c.sent ? Strings{kVisitLine} : Strings{});
        // The stored time moves only together with a sent visit; a loss of focus or a visit still
        // recent leaves it as it was.
        EXPECT_EQ(StoredVisit(), c.storedAfter);
    }
}

TEST_F(StatisticComponentTest, TheVisitTimeIsStoredWithoutAnImmediateSaveEvenWhenNobodyHearsIt) {
    AddStatistic(false, false);
    // Leaves nothing pending, so the change found below can only come from the focus broadcast.
    prefs.Store().Save();
    scene.BroadcastFocus(true);
    EXPECT_EQ(StoredVisit(), 1'700'000'000);
    EXPECT_TRUE(prefs.Store().HasPendingChanges());
    EXPECT_TRUE(Lines().empty());
}

// Truncation goes toward zero, so -1.5 becomes -1 where rounding down would give -2. Converting a
// double outside the int32_t range is undefined in C++, so 4'000'000'000 has to be limited to
// 2'147'483'647 before the cast.
TEST_F(StatisticComponentTest, UnixSecondsAreTruncatedAndKeptInThe32BitRange) {
    struct Case {
        double wall;
        int32_t seconds;
    };
    const Case cases[] = {
        {1'700'000'000.999, 1'700'000'000},
        {0.5, 0},
        {-0.5, 0},
        {-1.5, -1},
        {2'147'483'647.9, 2'147'483'647},
        {4'000'000'000.0, std::numeric_limits<int32_t>::max()},
        {-4'000'000'000.0, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Engine::VirtualClock at(c.wall);
        Engine::EngineContext::Current().clock = &at;
        EXPECT_EQ(Statistic::GetUnixSeconds(), c.seconds);
    }
}

}  // namespace
}  // namespace Statistics
