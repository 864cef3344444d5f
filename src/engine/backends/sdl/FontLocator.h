#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine {

/// Finds font files at run time in the system's font folders, since where a system keeps its
/// fonts differs between distributions and platforms.
class FontLocator {
public:
    /// The usual font folders of Linux distributions, macOS and Windows, and the user's own.
    static std::vector<std::filesystem::path> DefaultFolders();
    /// The file named `fileName` in the first folder that has it, directly or in a subfolder.
    /// Throws std::runtime_error naming the font and the folders searched.
    static std::filesystem::path Find(std::string_view fileName,
                                      const std::vector<std::filesystem::path>& folders);
};

}  // namespace Engine
