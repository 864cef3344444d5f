#pragma once

#include <span>
#include <string>

#include "engine/core/math/Color32.h"

namespace Engine {

/// Where a texture's pixels come from when they are made only once needed: an image file that has
/// been measured but not decoded. Backends decode it at the size it is drawn; code that reads the
/// texture's pixels gets them decoded at the texture's size.
class PixelSource {
public:
    virtual ~PixelSource() = default;

    /// Fills `pixels` (width × height, row 0 at the bottom) with the picture scaled to that size.
    /// Throws LoadError naming the file when it cannot be decoded.
    virtual void Decode(int width, int height, std::span<Color32> pixels) const = 0;
    /// Whether decoding at a larger size shows more detail (vector art); if not, the backend decodes
    /// it once at its own size and lets drawing scale it.
    virtual bool Scalable() const = 0;
    /// The file, for error lines.
    virtual const std::string& FileName() const = 0;
};

}  // namespace Engine
