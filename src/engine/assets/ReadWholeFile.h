#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/RegularFile.h"

namespace Engine {

/// The bytes of a file; throws LoadError "<file>: cannot be read" when it cannot be opened or read
/// ("<file>: cannot be read: not a regular file" for a folder, a named pipe or a device, which are
/// refused without waiting on them), and "<file>: larger than <maxBytes> bytes" (having read no more
/// than that) when it is longer.
/// The file opened for reading; throws LoadError as ReadWholeFile does when it cannot be.
RegularFile OpenToRead(const std::filesystem::path& file);

std::string ReadWholeFile(const std::filesystem::path& file,
                          size_t maxBytes = std::numeric_limits<size_t>::max());

}  // namespace Engine
