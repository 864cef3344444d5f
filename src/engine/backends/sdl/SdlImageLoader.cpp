#include "engine/backends/sdl/SdlImageLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(file.string() + ": cannot be read");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// Copies a surface's pixels into a new texture, turning the rows over: surfaces start at the top,
/// textures at the bottom.
std::shared_ptr<Texture> ToTexture(SDL_Surface* decoded, const std::string& name,
                                   const std::string& fileName) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        throw LoadError(fileName + ": " + SDL_GetError());
    auto texture = Texture::Create(rgba->w, rgba->h, name);
    std::span<Color32> pixels = texture->MutablePixels();
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&pixels[static_cast<size_t>(rgba->h - 1 - row) * rgba->w], source + row * rgba->pitch,
                    static_cast<size_t>(rgba->w) * sizeof(Color32));
    return texture;
}
}  // namespace

SdlImageLoader::SdlImageLoader(float svgScale) : _svgScale(std::max(svgScale, 1.0f)) {}

LoadedImage SdlImageLoader::Load(const std::filesystem::path& file) {
    std::string fileName = file.string();
    std::string bytes = ReadAll(file);
    ImageFileInfo info = ImageFileInfo::Read(bytes, fileName, _svgScale);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        throw LoadError(fileName + ": " + SDL_GetError());

    SurfacePtr decoded;
    float scale = 1;
    if (info.format == ImageFileInfo::Format::Svg) {
        int width = static_cast<int>(std::ceil(static_cast<float>(info.width) * _svgScale));
        int height = static_cast<int>(std::ceil(static_cast<float>(info.height) * _svgScale));
        decoded.reset(IMG_LoadSizedSVG_RW(stream, width, height));
        scale = static_cast<float>(width) / static_cast<float>(info.width);
    } else {
        decoded.reset(IMG_LoadPNG_RW(stream));
    }
    SDL_RWclose(stream);
    if (!decoded)
        throw LoadError(fileName + ": cannot be decoded: " + IMG_GetError());
    return {ToTexture(decoded.get(), file.stem().string(), fileName), scale};
}

}  // namespace Engine
