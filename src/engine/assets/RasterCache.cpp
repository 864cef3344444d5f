#include "engine/assets/RasterCache.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr std::array<char, 8> kMagic = {'C', 'P', 'R', 'A', 'S', 'T', '0', '1'};

struct Header {
    std::array<char, 8> magic = kMagic;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t sourceHash = 0;
    uint64_t pixelHash = 0;
};

/// FNV-1a over bytes: stable between runs and builds, which std::hash is not promised to be.
uint64_t HashBytes(std::string_view bytes, uint64_t hash = 14695981039346656037ull) {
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
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    }
    for (; at < size; ++at)
        hash = (hash ^ bytes[at]) * 1099511628211ull;
    return hash;
}

uintmax_t PictureBytes(int width, int height) {
    return sizeof(Header) + static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * sizeof(Color32);
}
}  // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::string rasteriser, uintmax_t budgetBytes)
    : _folder(std::move(folder)), _rasteriser(std::move(rasteriser)), _budget(budgetBytes) {}

uint64_t RasterCache::KeyOf(std::string_view source) const {
    return HashBytes(source, HashBytes(std::string_view(_rasteriser.c_str(), _rasteriser.size() + 1)));
}

std::filesystem::path RasterCache::FileFor(std::string_view source, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(KeyOf(source)),
                  width, height);
    return _folder / name;
}

bool RasterCache::Read(std::string_view source, int width, int height, std::span<Color32> pixels) const {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return false;
    std::filesystem::path file = FileFor(source, width, height);
    std::error_code error;
    if (std::filesystem::file_size(file, error) != PictureBytes(width, height) || error)
        return false;
    std::ifstream in(file, std::ios::binary);
    Header header;
    in.read(reinterpret_cast<char*>(&header), sizeof header);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size_bytes()));
    bool sound = in && header.magic == kMagic && header.width == static_cast<uint32_t>(width) &&
                 header.height == static_cast<uint32_t>(height) && header.sourceHash == KeyOf(source) &&
                 header.pixelHash == HashPixels(pixels);
    if (!sound)
        std::filesystem::remove(file, error);
    return sound;
}

void RasterCache::Write(std::string_view source, int width, int height,
                        std::span<const Color32> pixels) const {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return;
    uintmax_t bytes = PictureBytes(width, height);
    if (bytes > _budget)
        return;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Warn("cannot make " + _folder.string() + ": " + error.message());
        return;
    }
    MakeRoom(bytes);
    Header header;
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.sourceHash = KeyOf(source);
    header.pixelHash = HashPixels(pixels);
    // Written aside and then renamed: another run of the game never reads half a picture.
    std::filesystem::path file = FileFor(source, width, height);
    std::filesystem::path partial = file;
    partial += ".part" + std::to_string(std::random_device{}());
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(pixels.data()),
                  static_cast<std::streamsize>(pixels.size_bytes()));
        if (!out) {
            out.close();
            std::filesystem::remove(partial, error);
            Warn("cannot write " + partial.string());
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        Warn("cannot write " + file.string());
    }
}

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
        std::error_code entryError;
        if (!entry.is_regular_file(entryError))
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
        if (std::filesystem::remove(oldest.path, error))
            total -= oldest.size;
    }
}

void RasterCache::Warn(const std::string& problem) const {
    if (_warned)
        return;
    _warned = true;
    Log::Warning("Rasterised art is not kept between runs: " + problem);
}

}  // namespace Engine
