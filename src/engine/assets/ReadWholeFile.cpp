#include "engine/assets/ReadWholeFile.h"

#include <fstream>
#include <sstream>

#include "engine/assets/LoadError.h"

namespace Engine {

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(file.string() + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace Engine
