#include "engine/assets/ReadWholeFile.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/assets/LoadError.h"

namespace Engine {

std::string ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
    // A folder opens as a stream on some systems and reads as nothing: it is refused by its type.
    std::error_code typeError;
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, typeError))
        throw LoadError(file.string() + ": cannot be read");
    std::string bytes;
    // Room for the whole file at once when its size is known, never more than the limit allows; the
    // reading itself still stops at the limit, whatever the size said.
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(file, error);
    if (!error)
        bytes.reserve(static_cast<size_t>(std::min<uintmax_t>(size, maxBytes)));
    std::array<char, 16384> chunk;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        auto got = static_cast<size_t>(in.gcount());
        if (got > maxBytes - bytes.size())
            throw LoadError(file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(chunk.data(), got);
    }
    if (in.bad())
        throw LoadError(file.string() + ": cannot be read");
    return bytes;
}

}  // namespace Engine
