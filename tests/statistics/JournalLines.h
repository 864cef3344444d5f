#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Testing {

/// What the install-attribution service receives for one visit.
inline constexpr const char* kVisitLine =
    R"({"service":"install-attribution","event":"fs_visit","params":{"fs_visit":"1"}})";

/// The lines of an analytics file as written; none when it does not exist.
inline std::vector<std::string> JournalLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace Testing
