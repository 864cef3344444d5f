// The real binary on stores holding what the game would never write, and on a store another game has
// open: each run says what it found in one line and plays on soundly, or refuses, and the rows it
// did not mean to change are still in the file as they were.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/JsonLines.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Checkpoint {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Testing::JsonLines;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

/// The value of a row as the file holds it, read past the store, so a value too large for the
/// game to read is seen too; none when the row is absent.
std::optional<std::string> RawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT CAST(value AS TEXT) FROM preferences WHERE key = ?1", -1, &row,
                           nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW)
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

bool AnyMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            return true;
    return false;
}

/// Lines of standard error that are neither information nor the bot's own.
std::vector<std::string> Complaints(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream stream(err);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("[info]", 0) != 0)
            lines.push_back(line);
    return lines;
}

TEST(BadStoreTest, EachBadStoreIsToldInOneLineAndKeptAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Engine::PreferenceStore&)> fill;
        std::vector<std::string> args;  // after the store and the resources
        int exitCode;
        std::string complaint;  // the one line that is not information, with the store's path after it
        std::function<void(const std::vector<json>& out)> check;
        std::string keptKey;  // a row the run must leave as it was
        bool holdTheStore = false;
    };
    const std::string huge(1024 * 1024, '4');
    const Case cases[] = {
        {"a huge stored value",
         [&](Engine::PreferenceStore& store) { store.SetString("purchased_items", huge); },
         {"--script", "dump.script"},
         0,
         "[warning] Skipped the preference \"purchased_items\" in ",
         [](const std::vector<json>& out) {
             ASSERT_EQ(out.size(), 1u);
             EXPECT_EQ(out[0]["profile"]["AllPurchasedItem"].size(), 5u) << "the default items";
         },
         "purchased_items"},
        {"the largest day and the largest balance",
         [](Engine::PreferenceStore& store) {
             store.SetInt("current_level", kMax);
             store.SetInt("coins", kMax - 5);
         },
         {"--autoplay", "1", "--days", "2"},
         0,
         "",
         [](const std::vector<json>& out) {
             ASSERT_EQ(out.size(), 2u);
             EXPECT_EQ(out[0]["day"], kMax);
             EXPECT_EQ(out[1]["day"], kMax) << "Next stays on the largest day, never a negative one";
             EXPECT_EQ(out[1]["coins"], kMax) << "coins stop at the top";
         },
         "current_level"},
        {"an unreadable owned item",
         [](Engine::PreferenceStore& store) { store.SetString("purchased_items", "4 0 x 3"); },
         {"--script", "dump.script"},
         0,
         "[warning] Skipped 1 unreadable owned item(s) of \"purchased_items\"",
         [](const std::vector<json>& out) {
             ASSERT_EQ(out.size(), 1u);
             EXPECT_EQ(out[0]["profile"]["AllPurchasedItem"],
                       json::parse(R"(["Detector1","Desktop1","Desktop4","OfficeHat1","OfficerAccessories0",)"
                                   R"("OfficerUniform1"])"));
         },
         "purchased_items"},
        {"a store another game has open",
         [](Engine::PreferenceStore& store) { store.SetInt("coins", 37); },
         {"--script", "dump.script"},
         1,
         "checkpoint: error: The preference file ",
         [](const std::vector<json>& out) { EXPECT_TRUE(out.empty()); },
         "coins",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        Testing::WriteTextFile(folder.Path(), "dump.script", "frames 2\ndump\n");
        const std::string prefs = folder.File("prefs.sqlite");
        {
            auto store = Engine::SqlitePreferenceStore::Open(prefs);
            store->SetInt("license_agreement_shown", 1);
            c.fill(*store);
        }
        std::optional<std::string> kept = RawValue(prefs, c.keptKey);
        ASSERT_TRUE(kept);
        std::vector<std::string> args = {
            "--headless",  "--prefs", prefs, "--resources", CHECKPOINT_SOURCE_DIR "/resources",
            "--analytics", "off"};
        for (const std::string& arg : c.args)
            args.push_back(arg == "dump.script" ? folder.File(arg) : arg);

        std::unique_ptr<Engine::SqlitePreferenceStore> holder;
        if (c.holdTheStore)
            holder = Engine::SqlitePreferenceStore::Open(prefs);
        Testing::ProcessResult run = Testing::RunProcess(CHECKPOINT_BINARY, args);
        holder.reset();

        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        std::vector<std::string> complaints = Complaints(run.err);
        if (c.complaint.empty()) {
            EXPECT_TRUE(complaints.empty()) << run.err;
        } else {
            ASSERT_EQ(complaints.size(), 1u) << run.err;
            EXPECT_EQ(complaints[0].rfind(c.complaint, 0), 0u) << complaints[0];
            EXPECT_NE(complaints[0].find(prefs), std::string::npos) << "names the store: " << complaints[0];
        }
        c.check(JsonLines(run.out));
        EXPECT_TRUE(RawValue(prefs, c.keptKey) == kept) << c.keptKey << " changed";
        EXPECT_FALSE(AnyMovedAside(folder.Path()));
    }
}

}  // namespace
}  // namespace Checkpoint
