#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// The bytes of a file; throws LoadError "<file>: cannot be read" when it cannot be opened.
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace Engine
