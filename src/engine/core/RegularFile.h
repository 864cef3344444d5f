#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// A file the game reads or appends, opened so that nothing can hold it: a named pipe without a
/// writer holds a plain open() for ever and one without a reader holds every read, and a device
/// reads and writes as slowly as it likes. The file is opened non-blocking and kept only when it
/// turns out to be a regular file; every file the game opens itself goes through here.
///
/// | at the path                  | IsOpen() | Problem()                  |
/// |------------------------------|----------|----------------------------|
/// | a regular file               | true     | empty                      |
/// | nothing, no permission, ...  | false    | the system's text          |
/// | a folder, pipe, device, ...  | false    | "not a regular file"       |
/// | a link, with Links::Refuse   | false    | "a symbolic link"          |
class RegularFile {
public:
    enum class Access {
        Read,
        Append,     // created when missing; each Append lands at the end
        CreateNew,  // for writing, and only when nothing is at the path yet
    };
    enum class Links { Follow, Refuse };

    static RegularFile Open(const std::filesystem::path& file, Access access, Links links = Links::Follow);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    ~RegularFile();

    bool IsOpen() const { return _descriptor >= 0; }
    /// Why the file is not open; empty when it is.
    const std::string& Problem() const { return _problem; }
    /// Whether something is at the path but it is no regular file (or a refused link).
    bool WrongType() const { return _wrongType; }
    /// The size when it was opened.
    uintmax_t Size() const { return _size; }

    /// Reads up to `size` bytes: the count read, 0 at the end, -1 on an error.
    std::ptrdiff_t Read(char* into, size_t size);
    /// Reads `size` bytes or fewer at the end; false on an error.
    bool ReadFully(char* into, size_t size, size_t& got);
    /// Writes all of `bytes`; false when the file would not take them, with Problem() saying why.
    bool Write(std::string_view bytes);

private:
    RegularFile() = default;

    int _descriptor = -1;
    uintmax_t _size = 0;
    bool _wrongType = false;
    std::string _problem;
};

}  // namespace Engine
