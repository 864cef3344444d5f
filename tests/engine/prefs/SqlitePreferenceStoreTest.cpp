#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// Runs SQL on a file directly, to build databases the store did not write.
void RunSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// Files in `folder` whose name starts with `prefix`, i.e. the moved-aside copies of a store.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    }
    return found;
}

bool HasErrorContaining(const LogCapture& log, const std::vector<std::string>& parts) {
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::Error)
            continue;
        bool all = true;
        for (const std::string& part : parts)
            all = all && line.text.find(part) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(_path); }
    std::vector<std::string> AsideFiles() const {
        return FilesStartingWith(_folder.Path(), "prefs.db.unreadable-");
    }

    Testing::TempFolder _folder;
    std::string _path = _folder.File("prefs.db");
};

TEST_F(SqlitePreferenceStoreTest, ValuesReadBackAfterReopen) {
    const std::string longText(100000, 'x');
    const std::string withNul("a\0b", 3);
    {
        auto store = Open();
        store->SetString("unicode", "Grüße, 世界 🙂");
        store->SetString("empty", "");
        store->SetString("long", longText);
        store->SetString("nul", withNul);
        store->SetInt("negative", -42);
        store->SetInt("min", std::numeric_limits<int32_t>::min());
        store->SetInt("max", std::numeric_limits<int32_t>::max());
        store->SetFloat("float", 3.25f);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("negative zero", -0.0f);
        store->SetFloat("infinity", -std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingChanges());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("unicode", ""), "Grüße, 世界 🙂");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("long", ""), longText);
    EXPECT_EQ(store->GetString("nul", ""), withNul);
    EXPECT_EQ(store->GetInt("negative", 0), -42);
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetFloat("float", 0.0f), 3.25f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    EXPECT_TRUE(std::signbit(store->GetFloat("negative zero", 1.0f)));
    EXPECT_EQ(store->GetFloat("infinity", 0.0f), -std::numeric_limits<float>::infinity());
    // Types survive too: an int read back as a string is still a mismatch.
    EXPECT_EQ(store->GetString("negative", "def"), "def");
    EXPECT_EQ(store->GetInt("float", 7), 7);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(SqlitePreferenceStoreTest, OverwritesAndDeletesArePersisted) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        store->SetString("a", "one");
        store->DeleteKey("b");
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetString("a", ""), "one");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c", 0), 3);
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllIsPersisted) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetString("b", "two");
        ASSERT_TRUE(store->Save());
        store->DeleteAll();
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c", 0), 3);
        store->DeleteAll();
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(SqlitePreferenceStoreTest, PendingChangesAreSavedWhenTheStoreIsDestroyed) {
    {
        auto store = Open();
        store->SetInt("kept", 5);
        store->DeleteAll();
        store->SetInt("saved on quit", 6);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(store->GetInt("saved on quit", 0), 6);
}

TEST_F(SqlitePreferenceStoreTest, NothingReachesTheFileBeforeSave) {
    auto writer = Open();
    writer->SetInt("a", 1);
    EXPECT_FALSE(Open()->HasKey("a"));
    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(Open()->GetInt("a", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFolders) {
    std::string nested = _folder.File("one/two/prefs.db");
    SqlitePreferenceStore::Open(nested)->SetInt("a", 1);
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(SqlitePreferenceStore::Open(nested)->GetInt("a", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, ThrowsWhenTheFolderCannotBeMade) {
    // A regular file where a folder should be stops even root.
    WriteBytes(_folder.File("blocker"), "file");
    EXPECT_THROW(SqlitePreferenceStore::Open(_folder.File("blocker/prefs.db")), std::runtime_error);
    EXPECT_EQ(ReadBytes(_folder.File("blocker")), "file");
}

TEST_F(SqlitePreferenceStoreTest, UnusableFileIsMovedAsideAndAnEmptyStoreOpened) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"text", [](const std::string& path) { WriteBytes(path, "coins=12\nsounds=on\n"); }},
        {"garbage after a database header",
         [](const std::string& path) {
             WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'));
         }},
        {"another program's database",
         [](const std::string& path) { RunSql(path, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
        // Opening must not touch it before deciding, e.g. by switching its journal mode.
        {"another program's database in WAL mode",
         [](const std::string& path) {
             RunSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE scores (name TEXT, points INTEGER);");
         }},
        {"newer schema version",
         [](const std::string& path) {
             SqlitePreferenceStore::Open(path)->SetInt("a", 1);
             RunSql(path, "PRAGMA user_version = 99;");
         }},
        {"malformed row",
         [](const std::string& path) {
             SqlitePreferenceStore::Open(path)->SetInt("a", 1);
             RunSql(path, "UPDATE preferences SET value = 'not a number';");
         }},
        {"corrupt page",
         [](const std::string& path) {
             {
                 auto store = SqlitePreferenceStore::Open(path);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key " + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(path);
             ASSERT_GT(bytes.size(), 8192u);
             // Page 2 holds the root of the values' tree.
             for (size_t i = 4096; i < 8192; ++i)
                 bytes[i] = '\xab';
             WriteBytes(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        std::string path = folder.File("prefs.db");
        c.make(path);
        std::string original = ReadBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("key 0"));

        std::vector<std::string> aside = FilesStartingWith(folder.Path(), "prefs.db.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        EXPECT_TRUE(HasErrorContaining(log, {path + " ", aside[0], "could not be read ("}))
            << "no error line";

        // The fresh store is a working one, not moved aside again.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("fresh", 0), 1);
        EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.unreadable-").size(), 1u);
    }
}

TEST_F(SqlitePreferenceStoreTest, JournalMovesAsideWithTheUnusableFile) {
    // A journal starting with a zero byte is not replayed, so opening leaves it in place.
    const std::string journal("\0stale journal", 14);
    WriteBytes(_path, "not a database");
    WriteBytes(_path + "-journal", journal);
    Open();
    std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(ReadBytes(aside[0]), "not a database");
    EXPECT_EQ(aside[1], aside[0] + "-journal");
    EXPECT_EQ(ReadBytes(aside[1]), journal);
}

TEST_F(SqlitePreferenceStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Take every name the next seconds could give, so the store has to count past them.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::vector<std::string> decoys;
    for (int64_t second = now.count(); second < now.count() + 30; ++second) {
        decoys.push_back(_path + ".unreadable-" + std::to_string(second));
        WriteBytes(decoys.back(), "decoy " + std::to_string(second));
    }
    WriteBytes(_path, "first garbage");
    Open();
    WriteBytes(_path, "second garbage");
    Open();

    for (const std::string& decoy : decoys)
        EXPECT_EQ(ReadBytes(decoy), "decoy " + decoy.substr(decoy.rfind('-') + 1)) << decoy;
    std::vector<std::string> contents;
    for (const std::string& file : AsideFiles())
        contents.push_back(ReadBytes(file));
    EXPECT_EQ(contents.size(), decoys.size() + 2);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "first garbage"), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "second garbage"), 1);
}

TEST_F(SqlitePreferenceStoreTest, ReadOnlyFileIsMovedAside) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    Open()->SetInt("a", 1);
    fs::permissions(_path, fs::perms::owner_read);
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(AsideFiles().size(), 1u);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->Save());
}

TEST_F(SqlitePreferenceStoreTest, FailedSaveIsReportedAndKeepsTheChangesPending) {
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());

    // A folder where the journal must go makes every write fail, whoever runs the test.
    fs::create_directory(_path + "-journal");
    store->SetInt("a", 2);
    store->SetString("b", "two");
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(HasErrorContaining(log, {"Could not save preferences to " + _path + ": "}));
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("a", 0), 2);

    fs::remove(_path + "-journal");
    LogCapture log;
    EXPECT_EQ(Open()->GetInt("a", 0), 1) << "the failed save changed the file";
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a", 0), 2);
    EXPECT_EQ(reopened->GetString("b", ""), "two");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace Engine
