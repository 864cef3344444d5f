/*
 * Finds a font by searching a list of folders in two passes, direct children first and whole trees
 * second, and throws when both come up empty.
 */
#include "engine/backends/sdl/FontLocator.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

std::vector<std::filesystem::path> FontLocator::DefaultFolders() {
    std::vector<std::filesystem::path> folders = {
        "/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu
        "/usr/share/fonts/dejavu",           // Alpine
        "/usr/share/fonts/TTF",              // Arch
        "/usr/share/fonts",
        "/usr/local/share/fonts",
    };
    // An unset or empty HOME adds nothing; an empty one would otherwise turn these into paths
    // relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.push_back(std::filesystem::path(home) / ".fonts");
        folders.push_back(std::filesystem::path(home) / "Library/Fonts");
    }
    folders.insert(folders.end(), {"/Library/Fonts", "/System/Library/Fonts", "C:/Windows/Fonts"});
    return folders;
}

std::filesystem::path FontLocator::Find(std::string_view fileName,
                                        const std::vector<std::filesystem::path>& folders) {
    std::error_code error;
    // The usual places first; subfolders only when the font is not directly in any of them.
    for (const std::filesystem::path& folder : folders)
        if (std::filesystem::is_regular_file(folder / fileName, error))
            return folder / fileName;
    // A direct hit in a later folder has already won over a nested one in an earlier folder; among
    // nested hits, folder order decides.
    for (const std::filesystem::path& folder : folders) {
        if (!std::filesystem::is_directory(folder, error))
            continue;
        auto options = std::filesystem::directory_options::skip_permission_denied;
        // Errors land in the code instead of being thrown, and one ends the walk of this folder
        // only, so the next folder still gets its turn.
        for (std::filesystem::recursive_directory_iterator it(folder, options, error), end;
             !error && it != end; it.increment(error))
            if (it->path().filename() == fileName && it->is_regular_file(error))
                return it->path();
    }
    // Folders a and b are listed as "a, b".
    std::string searched;
    for (const std::filesystem::path& folder : folders)
        searched += (searched.empty() ? "" : ", ") + folder.string();
    throw std::runtime_error("Font " + std::string(fileName) + " not found (searched " + searched +
                             "); install the DejaVu fonts (Debian: fonts-dejavu-core)");
}

}  // namespace Engine
