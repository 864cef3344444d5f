#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

namespace Engine {

/// The bytes of a file; throws LoadError "<file>: cannot be read" when it cannot be opened or read,
/// and "<file>: larger than <maxBytes> bytes" (having read no more than that) when it is longer.
std::string ReadWholeFile(const std::filesystem::path& file,
                          size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace Engine
