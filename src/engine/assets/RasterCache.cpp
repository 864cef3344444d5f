/*
 * Keeps each picture as one file, a fixed header followed by the raw pixels, under a name made
 * from the source's key and the size. Reading checks the folder, the exact file size and the
 * magic, then loads the pixels and compares the hashes. Writing makes the folder, drops old
 * pictures until the new one fits, fills a temporary file and renames it into place. The key is
 * computed afresh for each call, so no index lives in memory; the one thing that changes in the
 * object is the flag that limits warnings to one.
 */
#include "engine/assets/RasterCache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace Engine {

namespace {
// A change to the header's layout or the pixel format needs new bytes here, or files of the former
// layout still pass this check. Files with the former bytes are then no longer counted or deleted
// by MakeRoom.
constexpr std::array<char, 8> kMagic = {'C', 'P', 'R', 'A', 'S', 'T', '0', '1'};

// Written and read as raw memory, in the machine's own byte order. The fields take 8 + 4 + 4 + 8 +
// 8 = 32 bytes and leave no padding, which would carry undefined bytes into the file.
struct Header {
    std::array<char, 8> magic = kMagic;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t sourceHash = 0;
    uint64_t pixelHash = 0;
};

/// FNV-1a over bytes: stable between runs and builds, which std::hash is not promised to be.
uint64_t HashBytes(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
    // Taken as unsigned: a signed byte above 127 would be sign-extended and flip the upper 56 bits
    // as well, giving other keys.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

/// The same mixing a word at a time: pictures are large and only need checking, not spreading.
uint64_t HashPixels(std::span<const Color32> pixels) {
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
    size_t size = pixels.size_bytes();
    size_t at = 0;
    // Of 20 bytes, two words are mixed here and the last 4 bytes one by one below.
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * 1099511628211ull;
        // Multiplying carries bits upwards only, so the high half is folded back into the low one
        // before the next word.
        hash ^= hash >> 29;
    }
    for (; at < size; ++at)
        hash = (hash ^ bytes[at]) * 1099511628211ull;
    return hash;
}

/// "<16 hex digits>-<width>x<height>.raster", as FileFor names a picture.
bool IsPictureName(const std::string& name) {
    // The whole name has to match, so a ".part" file that another run is still writing is neither
    // counted nor dropped.
    static const std::regex kPattern("[0-9a-f]{16}-[0-9]+x[0-9]+\\.raster");
    return std::regex_match(name, kPattern);
}

bool HasOurHeader(const std::filesystem::path& file) {
    RegularFile in = RegularFile::Open(file, RegularFile::Access::Read, RegularFile::Links::Refuse);
    std::array<char, 8> magic{};
    size_t got = 0;
    return in.IsOpen() && in.ReadFully(magic.data(), magic.size(), got) && got == magic.size() &&
           magic == kMagic;
}

// Widened before multiplying, since 50000 x 50000 already exceeds an int. Callers refuse sizes
// below 1 first, as a negative one would turn into a huge count.
uintmax_t PictureBytes(int width, int height) {
    return sizeof(Header) + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * sizeof(Color32);
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::string rasteriser, uintmax_t budgetBytes)
    : _folder(std::move(folder)), _rasteriser(std::move(rasteriser)), _budget(budgetBytes) {}

uint64_t RasterCache::KeyOf(std::string_view source) const {
    // The name's closing null is hashed too, as a divider: without it, rasteriser "ab" with source
    // "c" would share a key with "a" and "bc".
    return HashBytes(source, HashBytes(std::string_view(_rasteriser.c_str(), _rasteriser.size() + 1)));
}

std::filesystem::path RasterCache::FileFor(std::string_view source, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(KeyOf(source)),
                  width, height);
    return _folder / name;
}

// The pixels are loaded straight into the caller's span before their hash is known, so after false
// the span may hold a rejected picture.
bool RasterCache::Read(std::string_view source, int width, int height, std::span<Color32> pixels) const {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    if (!FolderIsOurs())
        return false;
    std::filesystem::path file = FileFor(source, width, height);
    RegularFile in = RegularFile::Open(file, RegularFile::Access::Read, RegularFile::Links::Refuse);
    if (!in.IsOpen() || in.Size() != PictureBytes(width, height))
        return false;
    Header header;
    size_t got = 0;
    if (!in.ReadFully(reinterpret_cast<char*>(&header), sizeof header, got) || got != sizeof header ||
        header.magic != kMagic)
        return false;  // not one of ours: left alone
    bool sound = in.ReadFully(reinterpret_cast<char*>(pixels.data()), pixels.size_bytes(), got) &&
                 got == pixels.size_bytes() && header.width == static_cast<uint32_t>(width) &&
                 header.height == static_cast<uint32_t>(height) && header.sourceHash == KeyOf(source) &&
                 header.pixelHash == HashPixels(pixels);
    std::error_code error;
    if (!sound)
        std::filesystem::remove(file, error);
    return sound;
}

void RasterCache::Write(std::string_view source, int width, int height,
                        std::span<const Color32> pixels) const {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    uintmax_t bytes = PictureBytes(width, height);
    // A picture larger than the whole budget would empty the folder in MakeRoom and still not fit.
    if (bytes > _budget)
        return;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Warn("cannot make " + _folder.string() + ": " + error.message());
        return;
    }
    if (!FolderIsOurs())
        return;
    MakeRoom(bytes);
    Header header;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.sourceHash = KeyOf(source);
    header.pixelHash = HashPixels(pixels);
    // Written aside and then renamed: another run of the game never reads half a picture.
    std::filesystem::path file = FileFor(source, width, height);
    std::filesystem::path partial = file;
    // The random number keeps two runs that write the same picture out of each other's temporary
    // file; staying in the same folder keeps the rename within one file system.
    partial += ".part" + std::to_string(std::random_device{}());
    {
        RegularFile out = RegularFile::Open(partial, RegularFile::Access::CreateNew);
        if (!out.IsOpen()) {
            Warn("cannot write " + partial.string() + ": " + out.Problem());
            return;
        }
        if (!out.Write({reinterpret_cast<const char*>(&header), sizeof header}) ||
            !out.Write({reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes()})) {
            std::filesystem::remove(partial, error);
            Warn("cannot write " + partial.string() + ": " + out.Problem());
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        Warn("cannot write " + file.string());
    }
}

// With a budget of 100 and pictures of 40 (oldest), 30 and 25, a new one of 20 would make 115;
// dropping the 40 leaves 75, and the loop stops.
void RasterCache::MakeRoom(uintmax_t bytes) const {
    struct Kept {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
        uintmax_t size;
    };
    std::vector<Kept> kept;
    uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        // Only pictures this cache wrote count and go: a link, a folder or a file of someone else's
        // in the folder is neither measured nor deleted.
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError) ||
            !IsPictureName(entry.path().filename().string()) || !HasOurHeader(entry.path()))
            continue;
        uintmax_t size = entry.file_size(entryError);
        auto written = entry.last_write_time(entryError);
        if (entryError)
            continue;
        kept.push_back({entry.path(), written, size});
        total += size;
    }
    if (total + bytes <= _budget)
        return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& oldest : kept) {
        if (total + bytes <= _budget)
            break;
        // A picture that cannot be deleted stays in the total, so the next oldest goes instead.
        if (std::filesystem::remove(oldest.path, error))
            total -= oldest.size;
    }
}

bool RasterCache::FolderIsOurs() const {
    // A link in the folder's place leads somewhere this cache did not make, and dropping "its oldest
    // pictures" there would delete whatever that folder holds.
    std::error_code error;
    // Asks about the entry itself, not what it points to. A folder that does not exist yet passes,
    // as Write has still to make it.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(_folder, error)))
        return true;
    Warn(_folder.string() + " is a symbolic link, which is never followed");
    return false;
}

void RasterCache::Warn(const std::string& problem) const {
    if (_warned)
        return;
    _warned = true;
    Log::Warning("Rasterised art is not kept between runs: " + problem);
}

}  // namespace Engine
