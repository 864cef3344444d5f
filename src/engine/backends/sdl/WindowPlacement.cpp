/*
 * Keeps a window's position and size in a file as one line of four whole numbers. Read returns a
 * placement only when the file passes every check, and warns otherwise, except that a file that
 * does not exist is passed over silently. Write fills a second file and renames it over the first,
 * so the old line stays until the new one replaces it.
 */
#include "engine/backends/sdl/WindowPlacement.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {

namespace {
void Refuse(const std::filesystem::path& file, const std::string& why) {
    Log::Warning("Ignoring the window placement in " + file.string() + ": " + why);
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Read(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    // Checked before opening: a FIFO or a folder would block or read as nothing.
    if (error || status.type() != std::filesystem::file_type::regular) {
        Refuse(file, "not a regular file");
        return std::nullopt;
    }
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        Refuse(file, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream words(text);
    WindowPlacement placement;
    std::string rest;
    // The fifth extraction has to fail: "10 20 800 600 x" is refused, as is a number too large for
    // an int.
    if (!(words >> placement.x >> placement.y >> placement.width >> placement.height) || (words >> rest)) {
        Refuse(file, "expected four whole numbers: X Y WIDTH HEIGHT");
        return std::nullopt;
    }
    // Both ends count as inside. Offsets may be negative, as on a screen left of or above the main
    // one.
    auto inside = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!inside(placement.width, kMinSide, kMaxSide) || !inside(placement.height, kMinSide, kMaxSide) ||
        !inside(placement.x, -kMaxOffset, kMaxOffset) || !inside(placement.y, -kMaxOffset, kMaxOffset)) {
        Refuse(file, "a value is out of range");
        return std::nullopt;
    }
    return placement;
}

void WindowPlacement::Write(const std::filesystem::path& file) const {
    std::filesystem::path fresh = file;
    // Added to the whole name, so the new file lies in the same folder and the rename stays within
    // one file system.
    fresh += ".new";
    {
        // The inner block closes the stream, writing out what it buffered, before the rename.
        std::ofstream out(fresh, std::ios::trunc);
        out << x << ' ' << y << ' ' << width << ' ' << height << '\n';
        if (!out) {
            Log::Warning("Cannot write the window placement to " + fresh.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh, file, error);
    if (error)
        Log::Warning("Cannot write the window placement to " + file.string() + ": " + error.message());
}

}  // namespace Engine
