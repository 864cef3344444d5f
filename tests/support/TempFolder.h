/*
 * Ties a uniquely named directory to an object's lifetime, so paths from File() are good only
 * while that object exists.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Testing {

/// A fresh folder under the system's temporary folder, removed with everything in it on destruction.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the six X's in place, so pattern holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "checkpoint-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("could not create a temporary folder");
        _path = pattern;
    }
    ~TempFolder() {
        // With an error_code, a failed removal is ignored instead of throwing from the destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    // A copy's destructor would delete the folder under the other owner.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
