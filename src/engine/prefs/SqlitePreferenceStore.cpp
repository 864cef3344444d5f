#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Marks a file as ours, so another program's database found at the path is not mistaken for
// an empty store and written into. The number spells "CPRF".
constexpr int64_t kApplicationId = 1129337414;
constexpr int64_t kSchemaVersion = 1;

// How each value's type is recorded next to it; the numbers are part of the file format.
constexpr int64_t kStringType = 1;
constexpr int64_t kIntType = 2;
// Floats are kept as their bit pattern: a REAL column would turn NaN into NULL.
constexpr int64_t kFloatType = 3;

// The pragma values repeat kApplicationId and kSchemaVersion; a pragma takes no bound parameters.
constexpr const char* kCreateSchema =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID;"
    "PRAGMA application_id = 1129337414;"
    "PRAGMA user_version = 1;";

// Files SQLite may keep next to a database. They belong to the file being moved aside and go
// with it; left behind, the fresh store would discard them.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Opening may wait for another process's save to finish; start-up is not a frame.
constexpr int kOpenBusyMilliseconds = 1000;
// A save happens within a frame, so it gives up on a lock almost at once and is retried later.
constexpr int kSaveBusyMilliseconds = 5;
// A damaged file could hold thousands of bad rows; the log names the first few.
constexpr size_t kSkippedRowWarnings = 10;
// Far more than any key or value the game stores (its longest, the owned-items list, is under
// 100 bytes): a larger one is not ours, and reading it would cost the start-up time and memory.
constexpr int kKeyByteLimit = 256;
constexpr int kValueByteLimit = 64 * 1024;
// What a whole store may cost to load, counting each row's key, value and some overhead; the game's
// own rows come to a few hundred bytes.
constexpr size_t kLoadByteBudget = 16 * 1024 * 1024;
constexpr size_t kRowOverheadBytes = 32;
// More than enough names for one second; beyond it something else is wrong with the folder.
constexpr int kAsideNameTries = 1000;

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

/// Runs a statement that returns no rows and makes it ready to run again.
bool StepDone(sqlite3_stmt* statement) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

/// A text column as bytes, so text holding a zero byte comes back whole.
std::string ColumnText(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(row, column));
}

/// What loading a row costs, in bytes, by the sizes of its text and blob columns only: asking a
/// number for its size would convert it, and a value over its limit is never copied anyway.
size_t RowCost(sqlite3_stmt* row) {
    size_t cost = kRowOverheadBytes;
    for (int column : {0, 2}) {
        int type = sqlite3_column_type(row, column);
        if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            cost += static_cast<size_t>(std::min(sqlite3_column_bytes(row, column), kValueByteLimit));
    }
    return cost;
}

/// The start of a row's key, enough for a log line, without copying a key of any length.
std::string_view KeyPrefix(sqlite3_stmt* row) {
    constexpr int kShown = 81;
    const unsigned char* text = sqlite3_column_text(row, 0);
    if (!text)
        return {};
    return std::string_view(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(std::min(sqlite3_column_bytes(row, 0), kShown)));
}

/// Reads the single integer a pragma returns.
bool ReadInteger(sqlite3* db, const char* sql, int64_t& value) {
    Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return false;
    value = sqlite3_column_int64(statement.get(), 0);
    return true;
}

/// The integrity check reports one problem per line; a log line must stay one line and short.
std::string OneLine(std::string_view text) {
    constexpr size_t kLimit = 300;
    std::string line;
    for (char c : text.substr(0, kLimit)) {
        if (c == '\n')
            line += "; ";
        else
            line += c;
    }
    if (text.size() > kLimit)
        line += "...";
    return line;
}

/// A key as it may appear in a log line: printable ASCII only, so a stray byte in a damaged file
/// can neither break the line nor the JSON it is reported in.
std::string Printable(std::string_view bytes) {
    constexpr size_t kLimit = 80;
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes.substr(0, kLimit)) {
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        text += "\\x";
        text += kHex[c >> 4];
        text += kHex[c & 0xf];
    }
    if (bytes.size() > kLimit)
        text += "...";
    return text;
}

const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "null";
    }
}

/// The value of a row of the preferences table, or nothing with `problem` set when the row does
/// not hold one of the three kinds of value.
std::optional<PreferenceValue> RowValue(sqlite3_stmt* row, std::string& problem) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        problem = Format("its key is {0}, not text", SqliteTypeName(sqlite3_column_type(row, 0)));
        return std::nullopt;
    }
    if (int bytes = sqlite3_column_bytes(row, 0); bytes > kKeyByteLimit) {
        problem = Format("its key is {0} bytes long, more than {1}", bytes, kKeyByteLimit);
        return std::nullopt;
    }
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        problem = Format("its type is {0}, not an integer", SqliteTypeName(sqlite3_column_type(row, 1)));
        return std::nullopt;
    }
    int64_t type = sqlite3_column_int64(row, 1);
    // Read before anything converts the value, which would leave its type undefined.
    int valueType = sqlite3_column_type(row, 2);
    if (valueType == SQLITE_TEXT || valueType == SQLITE_BLOB)
        if (int bytes = sqlite3_column_bytes(row, 2); bytes > kValueByteLimit) {
            problem = Format("its value is {0} bytes long, more than {1}", bytes, kValueByteLimit);
            return std::nullopt;
        }
    int64_t number = sqlite3_column_int64(row, 2);
    switch (type) {
        case kStringType:
            if (valueType == SQLITE_TEXT)
                return ColumnText(row, 2);
            problem = Format("a text row holds {0}", SqliteTypeName(valueType));
            return std::nullopt;
        case kIntType:
            if (valueType == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
                number <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(number);
            problem = valueType == SQLITE_INTEGER
                          ? Format("the integer {0} does not fit in 32 bits", number)
                          : Format("an integer row holds {0}", SqliteTypeName(valueType));
            return std::nullopt;
        case kFloatType:
            if (valueType == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<uint32_t>::max())
                return std::bit_cast<float>(static_cast<uint32_t>(number));
            problem = Format("a float row holds {0}, not a 32-bit pattern", SqliteTypeName(valueType));
            return std::nullopt;
        default:
            problem = Format("unknown type {0}", type);
            return std::nullopt;
    }
}

/// The type of what is at `path`, or not_found. Throws when the status cannot be read (a name too
/// long, a folder that may not be searched): guessing either way would loop or rename what is not ours.
fs::file_type TypeAt(const fs::path& path, bool followLinks) {
    std::error_code error;
    fs::file_status status = followLinks ? fs::status(path, error) : fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return fs::file_type::not_found;
    if (error)
        throw std::runtime_error(Format("Could not read the status of the preference file {0}: {1}",
                                        path.string(), error.message()));
    return status.type();
}

const char* KindName(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a named pipe";
        case fs::file_type::socket:
            return "a socket";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        default:
            return "not a regular file";
    }
}

bool Exists(const fs::path& path) {
    return TypeAt(path, false) != fs::file_type::not_found;
}

std::string AsideName(const std::string& path) {
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string base = path + ".unreadable-" + std::to_string(seconds.count());
    std::string name = base;
    for (int counter = 1; Exists(name); ++counter) {
        if (counter > kAsideNameTries)
            throw std::runtime_error(Format("Found no free name to move the preference file {0} to", path));
        name = base + "-" + std::to_string(counter);
    }
    return name;
}

/// Renames the file and its companions out of the way; returns the file's new name.
std::string MoveAside(const std::string& path, const std::string& reason) {
    std::string aside = AsideName(path);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error)
        throw std::runtime_error(
            Format("Preference file {0} could not be read ({1}) and could not be moved to {2}: {3}", path,
                   reason, aside, error.message()));
    for (const char* suffix : kCompanionSuffixes) {
        std::string companion = path + suffix;
        // Only the file itself matters for opening a fresh store, so no trouble here stops it.
        fs::rename(companion, aside + suffix, error);
        if (error == std::errc::no_such_file_or_directory)
            continue;
        if (error)
            Log::Warning(
                Format("Could not move {0} to {1}: {2}", companion, aside + suffix, error.message()));
    }
    return aside;
}

void CreateFolderFor(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error(
            Format("Could not create the preference folder {0}: {1}", folder.string(), error.message()));
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    CreateFolderFor(path);
    fs::file_type type = TypeAt(path, true);
    if (type != fs::file_type::not_found && type != fs::file_type::regular)
        throw std::runtime_error(Format(
            "The preference path {0} is {1}, not a preference file; left it as it is", path, KindName(type)));
    // Taken before anything is read or moved: another game's store in use is neither.
    std::shared_ptr<StoreFileLock> lock = StoreFileLock::Acquire(path);
    std::unique_ptr<SqlitePreferenceStore> store = OpenLocked(path);
    store->_lock = std::move(lock);
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenLocked(const std::string& path) {
    std::string reason;
    if (auto store = TryOpen(path, reason))
        return store;
    if (!Exists(path))
        throw std::runtime_error(Format("Could not create preferences at {0}: {1}", path, reason));

    std::string aside = MoveAside(path, reason);
    Log::Error(
        Format("Preference file {0} could not be read ({1}); moved it to {2} and started an empty store",
               path, reason, aside));
    std::string freshReason;
    if (auto store = TryOpen(path, freshReason))
        return store;
    throw std::runtime_error(Format("Could not create preferences at {0}: {1}", path, freshReason));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, sqlite3* db)
    : _path(std::move(path)), _db(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (HasPendingChanges())
        Save();
    sqlite3_close_v2(_db);
}

bool SqlitePreferenceStore::SaveOnQuit() {
    if (Save())
        return true;
    Log::Error(Format("Preferences changed since the last save are lost: {0} could not be written", _path));
    return false;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::TryOpen(const std::string& path,
                                                                      std::string& reason) {
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle exists even when opening failed and must be closed either way; the store does that.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, db));
    if (result != SQLITE_OK) {
        reason = store->LastError();
        return nullptr;
    }
    if (store->Load(reason)) {
        store->CheckWritable();
        sqlite3_busy_timeout(db, kSaveBusyMilliseconds);
        return store;
    }
    if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY)
        throw std::runtime_error(Format("Preference file {0} is in use by another process", path));
    return nullptr;
}

bool SqlitePreferenceStore::Load(std::string& reason) {
    sqlite3_extended_result_codes(_db, 1);
    // Another process briefly holding the file should not make opening fail.
    sqlite3_busy_timeout(_db, kOpenBusyMilliseconds);
    // Full sync makes a finished save survive power loss, not only a crash of the process.
    if (!Execute(_db, "PRAGMA synchronous = FULL")) {
        reason = LastError();
        return false;
    }
    return CheckFormat(reason) && LoadValues(reason);
}

void SqlitePreferenceStore::CheckWritable() {
    std::string problem;
    if (sqlite3_db_readonly(_db, "main") == 1)
        problem = "the file is read-only";
    else if (!Execute(_db, "BEGIN IMMEDIATE"))
        problem = LastError();
    else
        Execute(_db, "ROLLBACK");
    if (problem.empty())
        return;
    _writable = false;
    Log::Error(
        Format("Preference file {0} cannot be written ({1}); playing on with its values in memory "
               "and trying again at every save",
               _path, problem));
}

bool SqlitePreferenceStore::CheckFormat(std::string& reason) {
    Statement check = Prepare(_db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        reason = LastError();
        return false;
    }
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        reason = Format("integrity check failed: {0}", verdict ? OneLine(verdict) : "no result");
        return false;
    }
    check.reset();

    int64_t applicationId = 0;
    int64_t schemaVersion = 0;
    int64_t objectCount = 0;
    if (!ReadInteger(_db, "PRAGMA application_id", applicationId) ||
        !ReadInteger(_db, "PRAGMA user_version", schemaVersion) ||
        !ReadInteger(_db, "SELECT count(*) FROM sqlite_schema", objectCount)) {
        reason = LastError();
        return false;
    }
    bool isNew = applicationId == 0 && schemaVersion == 0 && objectCount == 0;
    if (!isNew && applicationId != kApplicationId) {
        reason = Format("not a preference file (application id {0})", applicationId);
        return false;
    }
    if (!isNew && schemaVersion != kSchemaVersion) {
        reason = Format("schema version {0}, expected {1}", schemaVersion, kSchemaVersion);
        return false;
    }

    // Set only once the file is known to be ours, since changing the journal mode writes to it.
    // A rollback journal keeps the store a single file between saves.
    if (!Execute(_db, "PRAGMA journal_mode = DELETE")) {
        reason = LastError();
        return false;
    }
    if (!isNew)
        return true;
    // One transaction, so a crash never leaves a half-made store that would later read as foreign.
    if (!Execute(_db, "BEGIN IMMEDIATE") || !Execute(_db, kCreateSchema) || !Execute(_db, "COMMIT")) {
        reason = LastError();
        if (!sqlite3_get_autocommit(_db))
            Execute(_db, "ROLLBACK");
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::LoadValues(std::string& reason) {
    Statement select = Prepare(_db, "SELECT key, type, value FROM preferences");
    if (!select) {
        reason = LastError();
        return false;
    }
    sqlite3_stmt* row = select.get();
    // One bad value is no reason to lose the others: it is skipped and stays in the file as it is.
    size_t skipped = 0;
    size_t rows = 0;
    size_t bytes = 0;
    int result;
    while ((result = sqlite3_step(row)) == SQLITE_ROW) {
        bytes += RowCost(row);
        if (bytes > kLoadByteBudget)
            break;
        ++rows;
        std::string problem;
        if (std::optional<PreferenceValue> value = RowValue(row, problem)) {
            LoadValue(ColumnText(row, 0), std::move(*value));
            continue;
        }
        // Printed from a bounded prefix: the key's length was the problem, perhaps.
        if (++skipped <= kSkippedRowWarnings)
            Log::Warning(Format("Skipped the preference \"{0}\" in {1}: {2}", Printable(KeyPrefix(row)),
                                _path, problem));
    }
    if (skipped > kSkippedRowWarnings)
        Log::Warning(Format("Skipped {0} more preferences in {1}", skipped - kSkippedRowWarnings, _path));
    if (result == SQLITE_ROW) {
        Log::Warning(Format("Read only the first {0} preferences of {1}, {2} MiB; the rest are skipped", rows,
                            _path, kLoadByteBudget / (1024 * 1024)));
        return true;
    }
    if (result != SQLITE_DONE) {
        reason = LastError();
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Save() {
    if (!HasPendingChanges())
        return true;
    std::string error;
    if (!WriteChanges(error)) {
        // A failed statement may or may not have ended the transaction already.
        if (!sqlite3_get_autocommit(_db))
            Execute(_db, "ROLLBACK");
        // Told once: the player needs to know, not to hear it at every coin.
        if (_writable)
            Log::Error(
                Format("Could not save preferences to {0}: {1}; playing on with the values in memory "
                       "and trying again at every save",
                       _path, error));
        _writable = false;
        return false;
    }
    _writable = true;
    MarkSaved();
    return true;
}

bool SqlitePreferenceStore::WriteChanges(std::string& error) {
    auto fail = [&] {
        error = LastError();
        return false;
    };
    if (!Execute(_db, "BEGIN IMMEDIATE"))
        return fail();
    if (IsDeleteAllPending() && !Execute(_db, "DELETE FROM preferences"))
        return fail();

    Statement upsert =
        Prepare(_db,
                "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove = Prepare(_db, "DELETE FROM preferences WHERE key = ?1");
    if (!upsert || !remove)
        return fail();

    for (const std::string& key : ChangedKeys()) {
        auto it = AllValues().find(key);
        if (it == AllValues().end()) {
            if (!BindText(remove.get(), 1, key) || !StepDone(remove.get()))
                return fail();
            continue;
        }
        sqlite3_stmt* statement = upsert.get();
        bool bound = BindText(statement, 1, key);
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    bound = bound && sqlite3_bind_int64(statement, 2, kStringType) == SQLITE_OK &&
                            BindText(statement, 3, value);
                } else if constexpr (std::is_same_v<T, int32_t>) {
                    bound = bound && sqlite3_bind_int64(statement, 2, kIntType) == SQLITE_OK &&
                            sqlite3_bind_int64(statement, 3, value) == SQLITE_OK;
                } else {
                    bound = bound && sqlite3_bind_int64(statement, 2, kFloatType) == SQLITE_OK &&
                            sqlite3_bind_int64(statement, 3, std::bit_cast<uint32_t>(value)) == SQLITE_OK;
                }
            },
            it->second);
        if (!bound || !StepDone(statement))
            return fail();
    }
    if (!Execute(_db, "COMMIT"))
        return fail();
    return true;
}

std::string SqlitePreferenceStore::LastError() const {
    return Format("{0} (code {1})", sqlite3_errmsg(_db), sqlite3_extended_errcode(_db));
}

}  // namespace Engine
