/*
 * Opens a path, keeps the descriptor only if it refers to a regular file, and owns it until
 * destruction or a move. Open reports failure through the returned object, so callers check
 * IsOpen() before reading or writing. Read and Write retry when a signal interrupts them, and
 * ReadFully gathers short reads by looping over Read.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

RegularFile RegularFile::Open(const std::filesystem::path& file, Access access, Links links) {
    // O_NONBLOCK lets the open of a named pipe return at once, O_NOCTTY stops a terminal from
    // becoming the process's controlling one, and O_CLOEXEC closes the descriptor on exec.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (access) {
        case Access::Read:
            flags |= O_RDONLY;
            break;
        case Access::Append:
            flags |= O_WRONLY | O_APPEND | O_CREAT;
            break;
        case Access::CreateNew:
            flags |= O_WRONLY | O_CREAT | O_EXCL;
            break;
    }
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    RegularFile opened;
    int descriptor = ::open(file.c_str(), flags, 0644);
    if (descriptor < 0) {
        // A named pipe opened for writing with no reader says ENXIO: it is there, but is no file.
        opened._wrongType = (links == Links::Refuse && errno == ELOOP) || errno == ENXIO;
        opened._problem = links == Links::Refuse && errno == ELOOP ? "a symbolic link"
                          : errno == ENXIO                         ? "not a regular file"
                                                                   : std::strerror(errno);
        return opened;
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the answer holds for this very file even if the
    // path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        opened._wrongType = true;
        opened._problem = "not a regular file";
        return opened;
    }
    opened._descriptor = descriptor;
    opened._size = static_cast<uintmax_t>(status.st_size);
    return opened;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : _descriptor(std::exchange(other._descriptor, -1)),
      _size(other._size),
      _wrongType(other._wrongType),
      _problem(std::move(other._problem)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        if (_descriptor >= 0)
            ::close(_descriptor);
        // The source is left with -1, so its destructor does not close the descriptor now owned
        // here.
        _descriptor = std::exchange(other._descriptor, -1);
        _size = other._size;
        _wrongType = other._wrongType;
        _problem = std::move(other._problem);
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (_descriptor >= 0)
        ::close(_descriptor);
}

std::ptrdiff_t RegularFile::Read(char* into, size_t size) {
    for (;;) {
        ssize_t got = ::read(_descriptor, into, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// At the end of the file this still returns true, with `got` below `size`; after an error `got`
// holds what arrived before it.
bool RegularFile::ReadFully(char* into, size_t size, size_t& got) {
    got = 0;
    while (got < size) {
        std::ptrdiff_t part = Read(into + got, size - got);
        if (part < 0)
            return false;
        if (part == 0)
            break;
        got += static_cast<size_t>(part);
    }
    return true;
}

bool RegularFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t wrote = ::write(_descriptor, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        // A count of 0 is a failure too, or the loop could spin for ever. Earlier parts may
        // already be in the file.
        if (wrote <= 0) {
            _problem = wrote < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

}  // namespace Engine
