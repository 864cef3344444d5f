#pragma once

#include <memory>
#include <string>

namespace Engine {

/// Keeps a second process off a store: an exclusive lock on "<store>.lock" beside it, held while any
/// store of this process has it open. The system drops the lock with the process however it ends
/// (kill -9 too), so no stale lock is ever left behind; the lock file itself stays, empty, and is
/// reused.
class StoreFileLock {
public:
    /// Takes the lock of the store at `storePath`, or shares the one this process holds already.
    /// Throws std::runtime_error naming the store when another process holds it. Returns nullptr
    /// when no lock file can be made there (a read-only folder): nothing can be written there by
    /// anyone then, and the store says so itself.
    static std::shared_ptr<StoreFileLock> Acquire(const std::string& storePath);

    ~StoreFileLock();
    StoreFileLock(const StoreFileLock&) = delete;
    StoreFileLock& operator=(const StoreFileLock&) = delete;

private:
    StoreFileLock(int fd, unsigned long long device, unsigned long long inode)
        : _fd(fd), _device(device), _inode(inode) {}

    int _fd;
    unsigned long long _device;
    unsigned long long _inode;
};

}  // namespace Engine
