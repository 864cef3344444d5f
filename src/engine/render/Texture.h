#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/render/PixelSource.h"

namespace Engine {

/// A picture in memory: width × height pixels, row 0 at the bottom (y up, as on the screen).
///
/// Pixel changes reach the screen only after Apply(): each Apply raises the version, and a backend
/// uploads the texture again when the version it holds is older. A new texture starts at version 1.
/// Pixel memory is made on first access, so a texture that is only measured (headless runs read
/// the sizes of image files, not their pixels) costs nothing; unwritten pixels are transparent black.
/// A texture with a pixel source (an image file not yet decoded) is decoded on that first access;
/// backends draw it from the source instead, at the size it is drawn, until its pixels are applied.
class Texture {
public:
    /// Throws std::invalid_argument unless both sides are at least one pixel.
    Texture(int width, int height, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }
    /// Unique in the process, never reused; backends key their uploads by it.
    uint64_t Uid() const { return _uid; }
    uint64_t Version() const { return _version; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    /// The pixels of a block, row by row from its bottom row. Throws std::out_of_range if the block
    /// does not lie inside the texture.
    std::vector<Color32> GetPixels(int x, int y, int width, int height) const;
    void SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels);
    /// Copies the block of `source` at (srcX, srcY) into this texture with its bottom-left corner at
    /// (destX, destY). Both blocks must lie inside their textures.
    void CopyPixels(const Texture& source, int srcX, int srcY, int width, int height, int destX = 0,
                    int destY = 0);

    /// Every pixel, row by row from the bottom.
    std::span<const Color32> Pixels() const;
    /// For decoders filling a fresh texture; call Apply() after changing pixels of one in use.
    std::span<Color32> MutablePixels();

    /// Marks the pixels changed so that backends upload them again. From then on the pixels in
    /// memory are the picture, not the source.
    void Apply();

    void SetSource(std::shared_ptr<const PixelSource> source) { _source = std::move(source); }
    /// What backends draw from while the pixels in memory are not the picture; none otherwise.
    const PixelSource* Source() const { return _source.get(); }

private:
    void CheckBlock(int x, int y, int width, int height) const;
    void Allocate() const;

    int _width;
    int _height;
    std::string _name;
    uint64_t _uid;
    uint64_t _version = 1;
    mutable std::vector<Color32> _pixels;
    std::shared_ptr<const PixelSource> _source;
};

}  // namespace Engine
