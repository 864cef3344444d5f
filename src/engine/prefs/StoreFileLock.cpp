#include "engine/prefs/StoreFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/core/Format.h"

namespace Engine {

namespace {
/// The locks this process holds; a lock is one file, known by its device and inode.
std::vector<std::weak_ptr<StoreFileLock>>& Held() {
    static std::vector<std::weak_ptr<StoreFileLock>> held;
    return held;
}
}  // namespace

std::shared_ptr<StoreFileLock> StoreFileLock::Acquire(const std::string& storePath) {
    std::string lockPath = storePath + ".lock";
    // Never blocks, never follows a link: whatever else is at the name is not a lock of ours.
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            return nullptr;
        throw std::runtime_error(Format("Could not open the lock file {0} of the preference file {1}: {2}",
                                        lockPath, storePath, std::strerror(errno)));
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        throw std::runtime_error(
            Format("The lock file {0} of the preference file {1} is not a regular file; left it as it is",
                   lockPath, storePath));
    }
    std::vector<std::weak_ptr<StoreFileLock>>& held = Held();
    std::erase_if(held, [](const std::weak_ptr<StoreFileLock>& lock) { return lock.expired(); });
    for (const std::weak_ptr<StoreFileLock>& entry : held)
        if (std::shared_ptr<StoreFileLock> lock = entry.lock();
            lock && lock->_device == status.st_dev && lock->_inode == status.st_ino) {
            close(fd);
            return lock;
        }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            throw std::runtime_error(
                Format("The preference file {0} is in use by another instance of the game", storePath));
        throw std::runtime_error(
            Format("Could not lock the preference file {0}: {1}", storePath, std::strerror(error)));
    }
    std::shared_ptr<StoreFileLock> lock(new StoreFileLock(fd, status.st_dev, status.st_ino));
    held.push_back(lock);
    return lock;
}

StoreFileLock::~StoreFileLock() {
    // Closing drops the lock; the file stays for the next run.
    close(_fd);
}

}  // namespace Engine
