// The balance report's table against the bot's own lines: a small run of the real binary on cheap
// prices, its days to buy everything counted here, and the report's script made to print its table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

using nlohmann::json;

// CHECKPOINT_SOURCE_DIR has to be a string literal, because it is joined to the literal after it
// while compiling.
const std::filesystem::path kSourceResources = CHECKPOINT_SOURCE_DIR "/resources";
const char* const kReportScript = CHECKPOINT_SOURCE_DIR "/scripts/balance_report.py";
const char* const kPython = "/usr/bin/python3";

/// Prices a few days of play pay for: 0 for the defaults, then 10, 20, ... (every look but one
/// priced, so the sum is known here).
std::string CheapStore(int& total) {
    // Slot 0 of a row is the group's key in the store file and the rest are item types. Groups
    // with four items end in nullptr, which stops the loop below early.
    const char* groups[][6] = {
        {"desktopItems", "Desktop1", "Desktop2", "Desktop3", "Desktop4", nullptr},
        {"detectorItems", "Detector1", "Detector2", "Detector3", "Detector4", nullptr},
        {"officerUniformItems", "OfficerUniform1", "OfficerUniform2", "OfficerUniform3", "OfficerUniform4",
         "OfficerUniform5"},
        {"officerHeadItems", "OfficeHat1", "OfficeHat2", "OfficeHat3", "OfficeHat4", "OfficeHat5"},
        {"officerAccessoriesItems", "OfficerAccessories0", "OfficerAccessories1", "OfficerAccessories2",
         "OfficerAccessories3", "OfficerAccessories4"}};
    json store;
    total = 0;
    for (const auto& group : groups) {
        json items = json::array();
        for (int i = 1; i < 6 && group[i]; ++i) {
            // A group of four adds 0 + 10 + 20 + 30 = 60 and a group of five adds 100, so the two
            // short and three long groups make a total of 420.
            int price = (i - 1) * 10;
            total += price;
            items.push_back({{"type", group[i]}, {"price", price}});
        }
        store[group[0]] = items;
    }
    return store.dump(1);
}

/// How many days a run played until its balance first reached `amount`.
std::optional<int> DaysToReach(const std::vector<json>& days, int amount) {
    // The index counts from 0 and days from 1: balances of 100, 250 and 430 against 420 give day
    // 3. The first day that reaches the amount counts, even if a later balance is lower.
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i]["coins"].get<int>() >= amount)
            return static_cast<int>(i + 1);
    // An empty result keeps "never reached" apart from any day number.
    return std::nullopt;
}

// A missing figure becomes a JSON null, so its key stays in the expected row and is compared too.
json OrNull(std::optional<double> value) {
    return value ? json(*value) : json(nullptr);
}

TEST(BalanceReportTest, TheTableOfDaysToBuyEverythingAgreesWithTheBotsLines) {
    if (!std::filesystem::exists(kPython))
        GTEST_SKIP() << kPython << " is not installed (scripts/setup.sh installs it)";
    TempFolder folder;
    const std::filesystem::path resources = folder.Path() / "resources";
    // The cheap store is written into a copy, which leaves the source tree as it was. The copy
    // comes first: it has no overwrite option and would throw on a StoreConfig.json already there.
    std::filesystem::copy(kSourceResources, resources, std::filesystem::copy_options::recursive);
    int total = 0;
    WriteTextFile(resources, "StoreConfig.json", CheapStore(total));

    // Kept as text because the same string is the bot's argument, a folder name and the value
    // expected in the table. Rows are compared by index, so this order must match the report's.
    const std::vector<std::string> accuracies = {"0.5", "1"};
    const std::vector<std::string> seeds = {"3", "4"};
    const int daysPlayed = 6;
    json expected = json::array();
    for (const std::string& accuracy : accuracies) {
        std::vector<std::optional<int>> reached;
        for (const std::string& seed : seeds) {
            // Each run gets a store file of its own, named by accuracy and seed, so no coins carry
            // over from one run to the next.
            ProcessResult run = RunProcess(
                CHECKPOINT_BINARY, {"--headless", "--prefs", folder.File(accuracy + "-" + seed + ".sqlite"),
                                    "--analytics", "off", "--resources", resources.string(), "--autoplay",
                                    accuracy, "--days", std::to_string(daysPlayed), "--seed", seed});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            WriteTextFile(folder.Path(), "runs/" + accuracy + "/" + seed + ".jsonl", run.out);
            std::vector<json> days;
            std::istringstream lines(run.out);
            for (std::string line; std::getline(lines, line);)
                days.push_back(json::parse(line));
            // Without this check a run that stopped early would pass for one that never reached
            // the total.
            ASSERT_EQ(days.size(), static_cast<size_t>(daysPlayed));
            reached.push_back(DaysToReach(days, total));
        }
        // Two seeds: the median is their mean, or none when one of them never got there.
        std::optional<double> median;
        // Dividing by 2.0 keeps the half: days 3 and 4 give 3.5.
        if (reached[0] && reached[1])
            median = (*reached[0] + *reached[1]) / 2.0;
        std::optional<double> fewest;
        // One run that got there is enough for the fewest days, while the most days need both.
        // With day 4 and none, the row has reached 1, fewest 4, and null for median and most.
        for (const std::optional<int>& count : reached)
            if (count && (!fewest || *count < *fewest))
                fewest = *count;
        std::optional<double> most;
        if (reached[0] && reached[1])
            most = std::max(*reached[0], *reached[1]);
        int got = static_cast<int>(
            std::count_if(reached.begin(), reached.end(), [](auto c) { return c.has_value(); }));
        expected.push_back({{"accuracy", accuracy},
                            {"seeds", 2},
                            {"days_played", daysPlayed},
                            {"everything_price", total},
                            {"reached", got},
                            {"median_days", OrNull(median)},
                            {"fewest_days", OrNull(fewest)},
                            {"most_days", OrNull(most)}});
    }
    // Row 1 is accuracy "1". If it held nulls as well, the comparison below could pass without
    // checking any real day count.
    ASSERT_TRUE(expected[1]["median_days"].is_number()) << "the right bot buys everything within the days";

    ProcessResult report =
        RunProcess(kPython, {kReportScript, "--runs", (folder.Path() / "runs").string(), "--store",
                             (resources / "StoreConfig.json").string(), "--table-only"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    json table = json::parse(report.out);
    ASSERT_EQ(table.size(), expected.size()) << report.out;
    for (size_t i = 0; i < expected.size(); ++i)
        for (const auto& [key, value] : expected[i].items()) {
            SCOPED_TRACE(expected[i]["accuracy"].get<std::string>() + " " + key);
            // Numbers are compared as doubles, so 3 and 3.0 agree whichever way the script prints
            // them. Strings and nulls must match exactly.
            if (value.is_number())
                EXPECT_DOUBLE_EQ(table[i][key].get<double>(), value.get<double>());
            else
                EXPECT_EQ(table[i][key], value);
        }
}

TEST(BalanceReportTest, ARunFileThatIsNotTheBotsLinesIsRefusedNamingTheLine) {
    if (!std::filesystem::exists(kPython))
        GTEST_SKIP() << kPython << " is not installed (scripts/setup.sh installs it)";
    TempFolder folder;
    // The first line is valid and only the second is broken, so the expected ":2:" shows that
    // lines are counted from 1 and that reading got past the good one.
    WriteTextFile(folder.Path(), "runs/1/1.jsonl",
                  "{\"day\": 1, \"stars\": 3, \"reward\": 60, \"coins\": 60}\nnot json\n");

    ProcessResult report =
        RunProcess(kPython, {kReportScript, "--runs", (folder.Path() / "runs").string(), "--store",
                             (kSourceResources / "StoreConfig.json").string(), "--table-only"});

    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.err.find("1.jsonl:2: not a JSON line"), std::string::npos) << report.err;
}

}  // namespace
}  // namespace Testing
