#include "engine/device/DeviceIdentifier.h"

#include <algorithm>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace Engine {

namespace {
constexpr size_t kDigits = 32;
// Anything longer is not ours; it is never read whole.
constexpr std::uintmax_t kMaxFileBytes = 64;

std::string MakeIdentifier() {
    // The platform's entropy source (getrandom or /dev/urandom here), never a seeded generator:
    // identifiers made on two devices at the same moment must differ.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    while (id.size() < kDigits) {
        uint32_t bits = source();
        for (int i = 0; i < 8; ++i, bits >>= 4)
            id += kHex[bits & 0xF];
    }
    return id;
}

/// What the file holds. Too long a file reads as what it starts with plus one more byte, which no
/// check accepts.
struct Kept {
    enum class State { Missing, Text, NotAFile } state = State::Missing;
    std::string text;
};

Kept ReadSmall(const std::filesystem::path& file) {
    RegularFile in = RegularFile::Open(file, RegularFile::Access::Read);
    if (!in.IsOpen())
        return {in.WrongType() ? Kept::State::NotAFile : Kept::State::Missing, {}};
    std::string text(kMaxFileBytes + 1, '\0');
    size_t got = 0;
    in.ReadFully(text.data(), text.size(), got);
    text.resize(got);
    return {Kept::State::Text, text};
}

bool Write(const std::filesystem::path& file, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // A name of its own each time, made new: nothing already at it (a pipe, a link) is written through.
    std::filesystem::path temporary = file;
    temporary += ".new" + std::to_string(std::random_device{}());
    {
        RegularFile out = RegularFile::Open(temporary, RegularFile::Access::CreateNew);
        if (!out.IsOpen())
            return false;
        if (!out.Write(id)) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // Renamed into place, so a crash leaves the old file or the new one, never half of one.
    std::filesystem::rename(temporary, file, error);
    if (!error)
        return true;
    std::filesystem::remove(temporary, error);
    return false;
}
}  // namespace

bool DeviceIdentifier::IsValid(std::string_view text) {
    return text.size() == kDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / kFileName;
    Kept kept = ReadSmall(file);
    if (kept.state == Kept::State::NotAFile) {
        // Not ours to replace: whoever put it there keeps it.
        Log::Warning(file.string() + " is not a regular file; this run uses a new device identifier that " +
                     "the next will not know");
        return MakeIdentifier();
    }
    if (kept.state == Kept::State::Text) {
        std::string_view text = kept.text;
        if (!text.empty() && text.back() == '\n')  // a hand-edited file may end with a line break
            text.remove_suffix(1);
        if (IsValid(text))
            return std::string(text);
        Log::Warning("The device identifier in " + file.string() + " is not one; a new one replaces it");
    }
    std::string id = MakeIdentifier();
    if (!Write(file, id))
        Log::Warning("Cannot keep the device identifier in " + file.string() +
                     "; this run uses a new one that the next will not know");
    return id;
}

}  // namespace Engine
