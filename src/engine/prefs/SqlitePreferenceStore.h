#pragma once

#include <memory>
#include <string>

#include "engine/prefs/CachedPreferenceStore.h"
#include "engine/prefs/StoreFileLock.h"

struct sqlite3;

namespace Engine {

/// Preferences kept in an SQLite file. Every value is loaded when the file is opened; Save()
/// writes all pending changes in one transaction, so a crash at any point leaves either the state
/// of the previous save or that of the new one.
class SqlitePreferenceStore : public CachedPreferenceStore {
public:
    /// Opens the store at `path`, creating the folder and the file if missing.
    ///
    /// Throws std::runtime_error, touching nothing, when the status of `path` cannot be read or
    /// something other than a regular file is there. A file that cannot be used as a store is never
    /// overwritten: it is renamed to "<path>.unreadable-<unix seconds>" (with a counter if that name
    /// is taken), the engine log gets an error line, and an empty store is opened at `path`. A row
    /// that cannot be read, or whose key or value is larger than any of ours, is skipped with a
    /// warning naming its key, and the file is kept. A sound store that cannot be written (read-only,
    /// or locked by another program) is kept as it is and played from memory, with one error line.
    /// Throws when no usable store can be opened, and, touching nothing, when another process has
    /// the store open through this class (two games on one store would mix their saves); stores of
    /// one process share the lock.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);

    /// Saves pending changes, so values set just before quitting are kept.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    /// Waits only a few milliseconds for another process's lock, so a save never stalls a frame. The
    /// first failure after a working save writes an error line; later ones stay quiet until a save
    /// has succeeded again.
    bool Save() override;
    bool IsWritable() const override { return _writable; }
    /// The last save before the process ends: false, with an error line saying that the changes
    /// are lost, when pending changes could not be written.
    bool SaveOnQuit();
    const std::string& Path() const { return _path; }
    std::string Location() const override { return _path; }

private:
    SqlitePreferenceStore(std::string path, sqlite3* db);

    /// Open once the lock is held: moves an unreadable file aside and starts afresh.
    static std::unique_ptr<SqlitePreferenceStore> OpenLocked(const std::string& path);
    /// Returns nullptr with `reason` set when the file is not a usable store; throws when it may be
    /// fine but is locked by another process, since moving it aside then would lose data.
    static std::unique_ptr<SqlitePreferenceStore> TryOpen(const std::string& path, std::string& reason);
    bool Load(std::string& reason);
    bool CheckFormat(std::string& reason);
    bool LoadValues(std::string& reason);
    /// Finds out at once whether saves can work, so the player hears it before playing, not after.
    void CheckWritable();
    bool WriteChanges(std::string& error);
    /// The last error of the connection, with its code, for log lines and exceptions.
    std::string LastError() const;

    std::string _path;
    std::shared_ptr<StoreFileLock> _lock;
    sqlite3* _db;
    bool _writable = true;
};

}  // namespace Engine
