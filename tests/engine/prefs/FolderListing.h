#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Testing {

/// Every name under `folder` with the bytes of every regular file, in order, so a test can see that
/// nothing was moved, created or changed. Links are listed, not followed: a broken one is a case.
inline std::vector<std::string> FolderListing(const std::filesystem::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder).string();
        if (entry.symlink_status().type() == std::filesystem::file_type::regular) {
            std::ifstream in(entry.path(), std::ios::binary);
            name += "=" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace Testing
