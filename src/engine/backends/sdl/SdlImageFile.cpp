/*
 * Decodes a PNG or SVG into a caller's buffer of exactly the asked size, bottom row first. Either
 * format becomes an SDL surface, which is copied or scaled into an RGBA surface and turned over
 * row by row. For an SVG with a raster cache the cache is asked first, and a hit skips the
 * decoding; a fresh result is handed to the cache at the end. Decoding failures throw LoadError
 * with the file's name in the message.
 */
#include "engine/backends/sdl/SdlImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/backends/sdl/PngCodec.h"

namespace Engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

SdlImageFile::SdlImageFile(std::filesystem::path file, ImageFileInfo info,
                           std::shared_ptr<const RasterCache> rasterCache)
    : _file(std::move(file)), _fileName(_file.string()), _info(info), _rasterCache(std::move(rasterCache)) {}

void SdlImageFile::Decode(int width, int height, std::span<Color32> pixels) const {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        throw LoadError(_fileName + ": cannot be decoded at " + std::to_string(width) + "x" +
                        std::to_string(height));
    std::string bytes = ReadWholeFile(_file);
    // Null for PNGs as well as without a cache, which skips both the read here and the write at
    // the end.
    const RasterCache* kept = Scalable() ? _rasterCache.get() : nullptr;
    if (kept && kept->Read(bytes, width, height, pixels))
        return;
    // Declared before `decoded`, so destroyed after it: the PNG's surface only borrows these
    // pixels and does not copy them.
    PngCodec::Image png;
    SurfacePtr decoded;
    if (Scalable()) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!stream)
            throw LoadError(_fileName + ": " + SDL_GetError());
        decoded.reset(IMG_LoadSizedSVG_RW(stream, width, height));
        SDL_RWclose(stream);
        if (!decoded)
            throw LoadError(_fileName + ": cannot be decoded: " + IMG_GetError());
    } else {
        png = PngCodec::Decode(bytes, _fileName);
        decoded.reset(SDL_CreateRGBSurfaceWithFormatFrom(png.pixels.data(), png.width, png.height, 32,
                                                         png.width * static_cast<int>(sizeof(Color32)),
                                                         SDL_PIXELFORMAT_RGBA32));
        if (!decoded)
            throw LoadError(_fileName + ": " + SDL_GetError());
    }

    SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!rgba)
        throw LoadError(_fileName + ": " + SDL_GetError());
    // Blending onto the empty surface would darken see-through pixels: white at alpha 128 would
    // arrive as grey 128. The copy must keep colour and alpha as they are.
    SDL_SetSurfaceBlendMode(decoded.get(), SDL_BLENDMODE_NONE);
    int copied = decoded->w == width && decoded->h == height
                     ? SDL_BlitSurface(decoded.get(), nullptr, rgba.get(), nullptr)
                     : SDL_BlitScaled(decoded.get(), nullptr, rgba.get(), nullptr);
    if (copied != 0)
        throw LoadError(_fileName + ": " + SDL_GetError());
    // Surfaces start at the top, textures at the bottom: the rows are turned over.
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    // The source steps by pitch, as SDL may pad a row beyond its pixels.
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    source + static_cast<ptrdiff_t>(row) * rgba->pitch,
                    static_cast<size_t>(width) * sizeof(Color32));
    if (kept)
        kept->Write(bytes, width, height, pixels);
}

}  // namespace Engine
