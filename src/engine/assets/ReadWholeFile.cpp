#include "engine/assets/ReadWholeFile.h"

#include <algorithm>
#include <array>

#include "engine/assets/LoadError.h"

namespace Engine {

RegularFile OpenToRead(const std::filesystem::path& file) {
    RegularFile in = RegularFile::Open(file, RegularFile::Access::Read);
    // A missing file needs no reason; one that is there but is no file does.
    if (!in.IsOpen())
        throw LoadError(file.string() + ": cannot be read" + (in.WrongType() ? ": " + in.Problem() : ""));
    return in;
}

std::string ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
    RegularFile in = OpenToRead(file);
    std::string bytes;
    // Room for the whole file at once, never more than the limit allows; the reading itself still
    // stops at the limit, whatever the size said.
    bytes.reserve(static_cast<size_t>(std::min<uintmax_t>(in.Size(), maxBytes)));
    std::array<char, 16384> chunk;
    for (;;) {
        std::ptrdiff_t got = in.Read(chunk.data(), chunk.size());
        if (got < 0)
            throw LoadError(file.string() + ": cannot be read");
        if (got == 0)
            return bytes;
        if (static_cast<size_t>(got) > maxBytes - bytes.size())
            throw LoadError(file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(chunk.data(), static_cast<size_t>(got));
    }
}

}  // namespace Engine
