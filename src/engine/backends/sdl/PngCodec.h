#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Color32.h"

namespace Engine {

/// PNG files read and written through libpng's simplified API as 8-bit RGBA, row 0 at the top (the
/// order of the file and of SDL surfaces).
class PngCodec final {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;
    };

    /// Decodes a whole file's bytes. Throws LoadError "<fileName>: cannot be decoded: ..." when they are
    /// not a whole PNG or a side is more than ImageFileInfo::kMaxSide pixels (checked before decoding).
    static Image Decode(std::string_view bytes, const std::string& fileName);

    /// Writes `pixels` (width × height, rows packed) to `path`; returns the problem, or "" when written.
    static std::string Write(const std::string& path, int width, int height, std::span<const Color32> pixels);
};

}  // namespace Engine
