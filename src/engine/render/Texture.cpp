/*
 * Keeps a picture's pixels in a buffer that is made, and filled from the source if there is one,
 * when a pixel call first needs it. Calls that take a position or block check it before Allocate,
 * so a rejected call does not make the buffer. Writes change the buffer but not the version; Apply
 * is the step that raises it.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace Engine {

namespace {
uint64_t NextUid() {
    // Incremented before it is returned, so the first uid is 1; atomic, so textures made on
    // different threads get different uids.
    static std::atomic<uint64_t> next{0};
    return ++next;
}
}  // namespace

Texture::Texture(int width, int height, std::string name)
    : _width(width), _height(height), _name(std::move(name)), _uid(NextUid()) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("A texture needs at least one pixel, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(name));
}

void Texture::Allocate() const {
    // Both sides are at least 1, so an empty buffer can only mean that it is not made yet.
    if (!_pixels.empty())
        return;
    // Filled as a local and moved in last: if Decode throws, _pixels stays empty and the next
    // access tries again.
    std::vector<Color32> pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    if (_source)
        _source->Decode(_width, _height, pixels);
    _pixels = std::move(pixels);
}

void Texture::Apply() {
    // Must come before the source is dropped, or a texture whose pixels were not yet read would
    // lose its picture.
    Allocate();
    _source.reset();
    ++_version;
}

void Texture::CheckBlock(int x, int y, int width, int height) const {
    // A block of no width or height passes, even at the far edge: in a 4 pixel wide texture x 4
    // with width 0 is accepted, x 4 with width 1 is not.
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > _width || y + height > _height)
        throw std::out_of_range("The block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                std::to_string(width) + ", " + std::to_string(height) + ") leaves the " +
                                std::to_string(_width) + "x" + std::to_string(_height) + " texture '" +
                                _name + "'");
}

Color32 Texture::GetPixel(int x, int y) const {
    CheckBlock(x, y, 1, 1);
    Allocate();
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    CheckBlock(x, y, 1, 1);
    Allocate();
    _pixels[static_cast<size_t>(y) * _width + x] = color;
}

std::vector<Color32> Texture::GetPixels(int x, int y, int width, int height) const {
    CheckBlock(x, y, width, height);
    Allocate();
    std::vector<Color32> block;
    block.reserve(static_cast<size_t>(width) * height);
    for (int row = y; row < y + height; ++row) {
        // In a 4 pixel wide texture, a block at x 1 has its row 2 starting at index 2 * 4 + 1 = 9.
        auto start = _pixels.begin() + static_cast<ptrdiff_t>(row) * _width + x;
        block.insert(block.end(), start, start + width);
    }
    return block;
}

void Texture::SetPixels(int x, int y, int width, int height, std::span<const Color32> pixels) {
    CheckBlock(x, y, width, height);
    if (pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("SetPixels needs " + std::to_string(width * height) + " pixels, got " +
                                    std::to_string(pixels.size()));
    Allocate();
    for (int row = 0; row < height; ++row) {
        auto from = pixels.begin() + static_cast<ptrdiff_t>(row) * width;
        std::copy(from, from + width, _pixels.begin() + static_cast<ptrdiff_t>(y + row) * _width + x);
    }
}

void Texture::CopyPixels(const Texture& source, int srcX, int srcY, int width, int height, int destX,
                         int destY) {
    source.CheckBlock(srcX, srcY, width, height);
    CheckBlock(destX, destY, width, height);
    // Blocks within one texture may overlap, and a direct copy could read rows it has already
    // overwritten, so the block goes through a temporary.
    if (&source == this) {
        std::vector<Color32> block = GetPixels(srcX, srcY, width, height);
        SetPixels(destX, destY, width, height, block);
        return;
    }
    source.Allocate();
    Allocate();
    for (int row = 0; row < height; ++row) {
        auto from = source._pixels.begin() + static_cast<ptrdiff_t>(srcY + row) * source._width + srcX;
        std::copy(from, from + width, _pixels.begin() + static_cast<ptrdiff_t>(destY + row) * _width + destX);
    }
}

std::span<const Color32> Texture::Pixels() const {
    Allocate();
    return _pixels;
}

std::span<Color32> Texture::MutablePixels() {
    Allocate();
    return _pixels;
}

}  // namespace Engine
