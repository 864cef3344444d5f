#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math/Color32.h"

namespace Engine {

/// Vector art already rasterised, kept between runs in a folder of the player's data: a picture is
/// found by the hash of its file's bytes, the rasteriser's name and version, and the size it was
/// drawn at, so a changed file, another rasteriser or another window size simply misses. Rasterising the art
/// of a screen costs more than everything else its first frame does; reading it back costs a file read.
///
/// A kept picture is checked whole (size, header, hash of its pixels) before it is used, and one of
/// ours that fails is deleted; the folder is held under a byte budget by dropping its oldest pictures.
/// Only what this cache wrote is counted or deleted: files with its name pattern and header, never a
/// link (a link in the folder's place is not followed at all) or anything else found there. Nothing
/// here can stop a frame: a folder that cannot be used is told once, and the art is rasterised each
/// time as before.
class RasterCache {
public:
    static constexpr uintmax_t kDefaultBudget = 64u << 20;

    /// `rasteriser` names what draws the art, version included.
    RasterCache(std::filesystem::path folder, std::string rasteriser, uintmax_t budgetBytes = kDefaultBudget);

    /// Fills `pixels` (width × height, rows as the caller keeps them) with the picture kept for this
    /// source at this size; false when none is kept or the kept one is unsound.
    bool Read(std::string_view source, int width, int height, std::span<Color32> pixels) const;
    /// Keeps the picture for later runs.
    void Write(std::string_view source, int width, int height, std::span<const Color32> pixels) const;

    const std::filesystem::path& Folder() const { return _folder; }
    /// The file a picture of this source at this size is kept in.
    std::filesystem::path FileFor(std::string_view source, int width, int height) const;

private:
    uint64_t KeyOf(std::string_view source) const;
    void MakeRoom(uintmax_t bytes) const;
    /// False, with the one warning, when the folder's place holds a link.
    bool FolderIsOurs() const;
    void Warn(const std::string& problem) const;

    std::filesystem::path _folder;
    std::string _rasteriser;
    uintmax_t _budget;
    mutable bool _warned = false;
};

}  // namespace Engine
