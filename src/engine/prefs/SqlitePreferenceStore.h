#pragma once

#include <memory>
#include <string>

#include "engine/prefs/CachedPreferenceStore.h"

struct sqlite3;

namespace Engine {

/// Preferences kept in an SQLite file. Every value is loaded when the file is opened; Save()
/// writes all pending changes in one transaction, so a crash at any point leaves either the state
/// of the previous save or that of the new one.
class SqlitePreferenceStore : public CachedPreferenceStore {
public:
    /// Opens the store at `path`, creating the folder and the file if missing. A file that cannot
    /// be used as a store is never overwritten: it is renamed to "<path>.unreadable-<unix seconds>"
    /// (with a counter if that name is taken), the engine log gets an error line, and an empty store
    /// is opened at `path`. Throws std::runtime_error when no usable store can be opened.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);

    /// Saves pending changes, so values set just before quitting are kept.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool Save() override;
    const std::string& Path() const { return _path; }

private:
    SqlitePreferenceStore(std::string path, sqlite3* db);

    /// Returns nullptr with `reason` set when the file is not a usable store; throws when it may be
    /// fine but is locked by another process, since moving it aside then would lose data.
    static std::unique_ptr<SqlitePreferenceStore> TryOpen(const std::string& path, std::string& reason);
    bool Load(std::string& reason);
    bool CheckFormat(std::string& reason);
    bool LoadValues(std::string& reason);
    bool WriteChanges(std::string& error);
    /// The last error of the connection, with its code, for log lines and exceptions.
    std::string LastError() const;

    std::string _path;
    sqlite3* _db;
};

}  // namespace Engine
