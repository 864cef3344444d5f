/*
 * Runs the SQLite-backed store against real files: what survives a reopen, and what happens when
 * the file is damaged, foreign, locked, read-only or not a file at all. Most tests follow one
 * path: prepare a file through a store, raw bytes or direct SQL, open it, then check the values,
 * the log and the files left in the folder. A store writes on Save() and also when destroyed, so
 * scopes and reset() calls decide when data reaches the disk. LogCapture has to exist before the
 * step whose messages a test counts.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

#include "FolderListing.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers that depend on its content
// check for that or compare with known bytes.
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
    // ASSERT_EQ returns from this helper only. The calling test carries on, with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// Files in `folder` whose name starts with `prefix`, i.e. the moved-aside copies of a store.
std::vector<std::string> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    }
    // The order is whatever the directory gives, so callers sort the list or look only at its size
    // and contents.
    return found;
}

// True when a single error line holds all the parts. Parts spread over two lines do not count, and
// neither do lines of another level.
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
    // Opens the same path on every call, so a second call is a reopen, or a second store beside
    // the first if that one still lives.
    std::unique_ptr<SqlitePreferenceStore> Open() { return SqlitePreferenceStore::Open(_path); }
    // Also finds the moved journal, since its name is the copy's name with "-journal" added.
    std::vector<std::string> AsideFiles() const {
        return FilesStartingWith(_folder.Path(), "prefs.db.unreadable-");
    }

    Testing::TempFolder _folder;
    // Relies on `_folder` being declared first, as the path is built from it.
    std::string _path = _folder.File("prefs.db");
};

TEST_F(SqlitePreferenceStoreTest, ValuesReadBackAfterReopen) {
    const std::string longText(60000, 'x');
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
    // The first store went with its scope, so the values below can come only from the file.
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
    // NaN never equals itself and -0.0f equals 0.0f, so these two need isnan and signbit where the
    // others use equality.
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
        // The second save replaces a value with one of another type and removes a row, while "c"
        // goes unmentioned and must still be there after the reopen.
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
        // Set after DeleteAll but before the save, so the deletion must not take it along: the
        // file has to end up with "c" alone.
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("c", 0), 3);
        // Here the only key came from the file rather than from a call on this store, and nothing
        // is set afterwards.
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
        // There is no Save() in this scope. The end of the scope has to write the net result, in
        // which "kept" was set and then deleted without ever being saved.
        store->SetInt("saved on quit", 6);
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("kept"));
    EXPECT_EQ(store->GetInt("saved on quit", 0), 6);
}

TEST_F(SqlitePreferenceStoreTest, NothingReachesTheFileBeforeSave) {
    auto writer = Open();
    writer->SetInt("a", 1);
    // A second store on the same file sees only what was saved, so the writer's pending value must
    // be absent. Both live in this process, which is allowed; the refusal tested further down
    // concerns another process.
    EXPECT_FALSE(Open()->HasKey("a"));
    ASSERT_TRUE(writer->Save());
    EXPECT_EQ(Open()->GetInt("a", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFolders) {
    std::string nested = _folder.File("one/two/prefs.db");
    // The temporary store is destroyed at the end of the statement, and that saves the value. Many
    // tests below prepare their file this way.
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

// Each case builds a file the store cannot use. Opening must then move it aside byte for byte, log
// an error that names both paths, and give an empty store that works.
TEST_F(SqlitePreferenceStoreTest, UnusableFileIsMovedAsideAndAnEmptyStoreOpened) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"text", [](const std::string& path) { WriteBytes(path, "coins=12\nsounds=on\n"); }},
        {"garbage after a database header",
         [](const std::string& path) {
             // The length of 16 takes in the NUL that ends SQLite's header string. The start
             // therefore looks like a real database and what follows does not.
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
             // Starts from a valid store, so the version number set next is the only thing that
             // makes the file unusable.
             SqlitePreferenceStore::Open(path)->SetInt("a", 1);
             RunSql(path, "PRAGMA user_version = 99;");
         }},
        {"corrupt page",
         [](const std::string& path) {
             {
                 // 200 values of 100 characters come to 20,000 bytes, enough to fill several
                 // pages. The inner scope ends before the file is read, because the store writes
                 // when it is destroyed.
                 auto store = SqlitePreferenceStore::Open(path);
                 for (int i = 0; i < 200; ++i)
                     store->SetString("key " + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = ReadBytes(path);
             // Bytes 4096 to 8191 are overwritten next, so the file must be longer than 8192 bytes
             // for that page to exist in full.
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
        // Taken before the store opens the file, since this is what the moved copy must match.
        std::string original = ReadBytes(path);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        // "a" was stored by the newer-version case and "key 0" by the corrupt-page case. Neither
        // may leak from the unusable file into the new store.
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("key 0"));

        std::vector<std::string> aside = FilesStartingWith(folder.Path(), "prefs.db.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original);
        // The space after the path matters: the copy's name starts with the same path, so without
        // it a line naming only the copy would satisfy both parts.
        EXPECT_TRUE(HasErrorContaining(log, {path + " ", aside[0], "could not be read ("}))
            << "no error line";

        // The fresh store is a working one, not moved aside again.
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
        // Closes the store first, so the next line reads the saved file. The count after it is
        // still 1, which shows that this reopening moved nothing.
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
    // A name sorts before the same name with something added, so the database copy comes first and
    // its journal second.
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(ReadBytes(aside[0]), "not a database");
    // SQLite looks for a journal under the database's name plus "-journal", so both must move to
    // the same base name to stay a pair.
    EXPECT_EQ(aside[1], aside[0] + "-journal");
    EXPECT_EQ(ReadBytes(aside[1]), journal);
}

TEST_F(SqlitePreferenceStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Take every name the next seconds could give, so the store has to count past them.
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::vector<std::string> decoys;
    // With the clock at 1000, the decoys end in 1000 to 1029. Both openings below have to happen
    // within those 30 seconds to meet a taken name.
    for (int64_t second = now.count(); second < now.count() + 30; ++second) {
        decoys.push_back(_path + ".unreadable-" + std::to_string(second));
        WriteBytes(decoys.back(), "decoy " + std::to_string(second));
    }
    WriteBytes(_path, "first garbage");
    Open();
    WriteBytes(_path, "second garbage");
    // This second move must avoid the decoys and also the copy that the first move made.
    Open();

    // Each decoy holds the number from its own name, so one that was overwritten or swapped with
    // another shows up.
    for (const std::string& decoy : decoys)
        EXPECT_EQ(ReadBytes(decoy), "decoy " + decoy.substr(decoy.rfind('-') + 1)) << decoy;
    std::vector<std::string> contents;
    for (const std::string& file : AsideFiles())
        contents.push_back(ReadBytes(file));
    // 30 decoys and two moved files make 32. A lower number would mean that one copy replaced
    // another.
    EXPECT_EQ(contents.size(), decoys.size() + 2);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "first garbage"), 1);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "second garbage"), 1);
}

TEST_F(SqlitePreferenceStoreTest, ReadOnlyFileIsKeptAndPlayedFromMemory) {
    // The process tests cover this case as root too, by running the game as another user.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes to read-only files";
    Open()->SetInt("a", 1);
    // Replaces all permissions with read for the owner. The value 1 is already in the file,
    // because the temporary store above saved it when it was destroyed.
    fs::permissions(_path, fs::perms::owner_read);
    const std::string original = ReadBytes(_path);
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("a", 0), 1);
    EXPECT_FALSE(store->IsWritable());
    EXPECT_TRUE(HasErrorContaining(log, {_path, "cannot be written", "read-only"}));
    store->SetInt("b", 2);
    EXPECT_FALSE(store->Save());
    // The failed save must not undo the change: the game goes on with the value in memory.
    EXPECT_EQ(store->GetInt("b", 0), 2);
    // One line has to cover both the opening and the failed save.
    EXPECT_EQ(log.Lines().size(), 1u) << "told more than once";
    // Destroys the store while "b" is still pending. The checks after it show that even this last
    // chance to save leaves the file and the folder unchanged.
    store.reset();
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(_path), original);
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
        // Limited to this block, so the capture further down starts empty and can show that
        // recovery logs nothing.
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(HasErrorContaining(log, {"Could not save preferences to " + _path + ": "}));
        EXPECT_FALSE(store->IsWritable());
        // Makes new changes between two failures, which must not cause a second report. The value
        // ends at 2 again, which the checks below expect.
        store->SetInt("a", 3);
        store->SetInt("a", 2);
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Lines().size(), 1u) << "a failing store must not log every save";
    }
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("a", 0), 2);

    fs::remove(_path + "-journal");
    LogCapture log;
    // The file must still hold the 1 from the last good save, while `store` has 2 in memory.
    EXPECT_EQ(Open()->GetInt("a", 0), 1) << "the failed save changed the file";
    // Nothing was set since the failure, so this succeeds with the right values only if the failed
    // saves kept their changes pending.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(store->IsWritable());
    store.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a", 0), 2);
    EXPECT_EQ(reopened->GetString("b", ""), "two");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, SomethingOtherThanAFileAtThePathIsRefusedAndLeftAsItIs) {
    // `says` is the part of the error text that tells the user what is wrong with the path.
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::string says;
    };
    const Case cases[] = {
        {"folder with a file in it",
         [](const std::string& path) {
             fs::create_directory(path);
             WriteBytes(path + "/notes.txt", "keep me");
         },
         "is a folder"},
        {"named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "is a named pipe"},
        // Its status cannot be read whoever runs the test.
        {"link to itself", [](const std::string& path) { fs::create_symlink(path, path); },
         "Too many levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        std::string path = folder.File("prefs.db");
        c.make(path);
        // The listing is compared again after the refusal, so nothing may be moved aside, created
        // or removed.
        std::vector<std::string> before = Testing::FolderListing(folder.Path());

        try {
            SqlitePreferenceStore::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
        EXPECT_EQ(Testing::FolderListing(folder.Path()), before);
    }
}

// Each case spoils or adds one row by SQL. Only that row may be lost, with one warning, and the
// file must stay as it was, not be moved aside.
TEST_F(SqlitePreferenceStoreTest, ABadRowIsSkippedWithAWarningAndTheOtherValuesLoad) {
    struct Case {
        const char* name;
        const char* sql;
        std::string key;  // as the warning shows it
    };
    // The sizes are one past the limits: 65537 is 64 * 1024 + 1, and 257 is 256 + 1. 5000000000 is
    // above the largest int32_t, 2147483647. In the warning, the blob key's bytes appear as \x
    // escapes, including 22, the quote mark that would otherwise end the quoted key. The overlong
    // key is cut to 80 characters and "...".
    const Case cases[] = {
        {"text in an integer row", "UPDATE preferences SET value = 'lots' WHERE key = 'coins'", "coins"},
        {"integer beyond 32 bits", "UPDATE preferences SET value = 5000000000 WHERE key = 'coins'", "coins"},
        {"text in the type", "UPDATE preferences SET type = 'int' WHERE key = 'coins'", "coins"},
        {"unknown type", "UPDATE preferences SET type = 9 WHERE key = 'coins'", "coins"},
        {"blob in a text row", "UPDATE preferences SET value = x'01' WHERE key = 'name'", "name"},
        {"real number in a float row", "UPDATE preferences SET value = 0.5 WHERE key = 'volume'", "volume"},
        {"blob key", "INSERT INTO preferences VALUES (x'00ff22', 2, 5)", "\\x00\\xff\\x22"},
        {"a text value over 64 KiB", "UPDATE preferences SET value = printf('%.65537c', 'A') WHERE key = 'name'",
         "name"},
        {"a blob value over 64 KiB", "UPDATE preferences SET value = zeroblob(65537) WHERE key = 'name'",
         "name"},
        {"a key over 256 bytes", "INSERT INTO preferences VALUES (printf('%.257c', 'k'), 2, 5)",
         std::string(80, 'k') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        std::string path = folder.File("prefs.db");
        {
            auto store = SqlitePreferenceStore::Open(path);
            store->SetInt("coins", 120);
            store->SetString("name", "Ann");
            store->SetFloat("volume", 0.5f);
            store->SetInt("level", 4);
        }
        RunSql(path, c.sql);
        // Read after the SQL change, so it includes the bad row. The last check then proves that
        // skipping a row does not delete it.
        const std::string original = ReadBytes(path);

        LogCapture log;
        auto store = SqlitePreferenceStore::Open(path);
        ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().front().text;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // The surrounding quotes are part of the search, so a key that is only a piece of the one
        // shown does not match.
        EXPECT_NE(log.Lines()[0].text.find("\"" + c.key + "\""), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
        EXPECT_EQ(store->GetInt("level", 0), 4);
        // Only the spoiled key falls back to its default. In the "volume" case, coins is still 120
        // and name is still "Ann"; in the two cases that insert a row, all four original values
        // load.
        EXPECT_EQ(store->GetInt("coins", -1), c.key == "coins" ? -1 : 120);
        EXPECT_EQ(store->GetString("name", "-"), c.key == "name" ? "-" : "Ann");
        EXPECT_EQ(store->GetFloat("volume", -1.0f), c.key == "volume" ? -1.0f : 0.5f);
        EXPECT_TRUE(store->IsWritable());
        store.reset();
        EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.unreadable-").size(), 0u);
        EXPECT_EQ(ReadBytes(path), original) << "opening changed the file";
    }
}

TEST_F(SqlitePreferenceStoreTest, AValueAtItsLimitReadsBack) {
    // 64 * 1024 is 65536 bytes, the largest value accepted. One byte more is skipped on loading,
    // as the test above shows.
    const std::string longest(64 * 1024, 'x');
    Open()->SetString("longest", longest);
    LogCapture log;
    EXPECT_EQ(Open()->GetString("longest", ""), longest);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePreferenceStoreTest, AStoreOpenInAnotherProcessIsRefusedUntouchedAndFreeOnceItEnds) {
    // Creates the file before the fork, so the child opens an existing store and `original` is
    // what both processes start from.
    Open()->SetInt("coins", 37);
    const std::string original = ReadBytes(_path);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A real second process is needed, because this process may open the same file twice.
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Opened after the fork, so the child itself holds the lock. Its byte goes through the
        // pipe only once the store is open, and the parent's read waits for that.
        auto store = SqlitePreferenceStore::Open(_path);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1)
            _exit(2);
        // Keeps the store open until a signal arrives. _exit then leaves without returning into
        // the test or running destructors.
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    try {
        SqlitePreferenceStore::Open(_path);
        ADD_FAILURE() << "opened a store another process has open";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The preference file " + _path + " is in use by another instance of the game");
    }
    // A file in use is healthy, so the refusal must neither write to it nor move it aside as
    // unreadable.
    EXPECT_EQ(ReadBytes(_path), original);
    EXPECT_TRUE(AsideFiles().empty());

    // Killed outright: the lock goes with the process, and nothing stale is left to refuse the next.
    kill(holder, SIGKILL);
    // Waits until the child is really gone. kill only sends the signal, and reopening before the
    // process ends could still meet its lock.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Open()->GetInt("coins", 0), 37);
}

TEST_F(SqlitePreferenceStoreTest, ManyBadRowsGiveAFewWarnings) {
    Open()->SetInt("good", 1);
    // Adds 5000 rows that each hold text under type 2, the same type the "blob key" case above
    // stores with a number.
    RunSql(_path,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
           "INSERT INTO preferences SELECT 'bad ' || i, 2, 'x' FROM n;");
    LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("good", 0), 1);
    // Ten rows get their own warning and one line sums up the other 4990, which makes 11 lines for
    // 5000 bad rows.
    EXPECT_LE(log.Lines().size(), 11u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Skipped 4990 more preferences in " + _path));
}

/// Another process's hold on the file: an open write transaction on a connection of its own.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &_db), SQLITE_OK);
        // IMMEDIATE takes the write lock at once instead of at the first write. With SQLite's
        // rollback journal, others can still read the file but cannot write to it.
        EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(_db);
    }
    ~WriteLock() { Release(); }
    // A copy would hold the same connection and close it a second time.
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Can be called early and again by the destructor: clearing `_db` turns the second call into a
    // no-op. The transaction wrote nothing, so the rollback leaves the file as it was.
    void Release() {
        if (!_db)
            return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    sqlite3* _db = nullptr;
};

// Unlike a store held open by another process, a file locked by a foreign transaction can still be
// opened. The store reads it, keeps changes in memory and writes them once the lock is gone.
TEST_F(SqlitePreferenceStoreTest, ALockedStoreIsPlayedFromMemoryToldOnceAndSavedOnceFree) {
    struct Case {
        const char* name;
        bool lockedBeforeOpening;
    };
    for (const Case c : {Case{"locked before opening", true}, Case{"locked while playing", false}}) {
        SCOPED_TRACE(c.name);
        Testing::TempFolder folder;
        std::string path = folder.File("prefs.db");
        SqlitePreferenceStore::Open(path)->SetInt("coins", 1);

        LogCapture log;
        // Held by pointer so the lock can be taken at either of two points, before or after the
        // store opens.
        std::unique_ptr<WriteLock> lock;
        if (c.lockedBeforeOpening)
            lock = std::make_unique<WriteLock>(path);
        auto store = SqlitePreferenceStore::Open(path);
        EXPECT_EQ(store->GetInt("coins", 0), 1);
        // With the lock in place the store finds out while opening. In the other case it is still
        // writable here and learns of the lock at the first failed save.
        EXPECT_EQ(store->IsWritable(), !c.lockedBeforeOpening);
        if (!c.lockedBeforeOpening)
            lock = std::make_unique<WriteLock>(path);
        // Five changes and five failed saves, from 2 to 6, must together leave a single line in
        // the log.
        for (int32_t coins = 2; coins <= 6; ++coins) {
            store->SetInt("coins", coins);
            EXPECT_FALSE(store->Save());
        }
        EXPECT_FALSE(store->IsWritable());
        EXPECT_EQ(store->GetInt("coins", 0), 6) << "the values in memory are the game's";
        ASSERT_EQ(log.Lines().size(), 1u) << "told more than once";
        EXPECT_TRUE(HasErrorContaining(log, {path, "in memory"}));

        // On quitting the changes are about to be lost, so this failure is reported even though
        // the lock was already logged. That is why the line count is checked before this call.
        EXPECT_FALSE(store->SaveOnQuit());
        EXPECT_TRUE(HasErrorContaining(log, {"lost", path}));

        lock->Release();
        // Nothing was set after the failures, so the 6 read back below comes from the changes the
        // store kept in memory.
        EXPECT_TRUE(store->SaveOnQuit());
        EXPECT_TRUE(store->IsWritable());
        store.reset();
        EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins", 0), 6);
        EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.unreadable-").empty());
    }
}

}  // namespace
}  // namespace Engine
