#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Testing {

/// Writes `text` to `root/relative`, creating the folders on the way.
inline void WriteTextFile(const std::filesystem::path& root, const std::string& relative,
                          const std::string& text) {
    std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

/// An object file of `depth` objects, each the only child of the one before: deeper than any loader
/// may nest.
inline std::string NestedObjectsJson(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

}  // namespace Testing
