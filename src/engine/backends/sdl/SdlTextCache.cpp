/*
 * Turns texts into SDL textures and keeps them under a key built from the text and everything that
 * shapes it. Get looks there first; on a miss it finds or opens the font, lays the text out, and
 * has Drawn compose the glyphs in memory and upload them. Texts and fonts each carry the frame
 * they were last needed in, which Trim compares. _key, _layout and _pixels are scratch space
 * shared by successive calls, so calls must not overlap.
 */
#include "engine/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/TextCacheKey.h"

namespace Engine {

namespace {
// Beyond these a text is not drawn: its pixels would be a quarter of a GiB, a glyph's alone megabytes.
constexpr int kMaxSide = 8192;
constexpr int kMaxPixelSize = 1024;
// White everywhere so linear scaling blends no dark fringe in; the coverage goes into alpha.
constexpr uint32_t kClear = 0x00ffffff;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& regularFont,
                           const std::filesystem::path& boldFont)
    : _renderer(renderer), _regular{regularFont}, _bold{boldFont} {
    // When this throws, the destructor does not run, so FT_Done_FreeType is not called for a
    // library that never started.
    if (FT_Error error = FT_Init_FreeType(&_library))
        throw std::runtime_error("FreeType cannot start: error " + std::to_string(error));
}

SdlTextCache::~SdlTextCache() {
    // Must happen while the SDL renderer still exists: destroying it frees its textures as well.
    for (auto& [key, entry] : _entries)
        SDL_DestroyTexture(entry.texture);
    _fonts.clear();  // faces go before their library
    FT_Done_FreeType(_library);
}

// Looks at the file once per face and remembers the verdict, so a bad font is logged once. Opened
// may also set `failed` later.
bool SdlTextCache::Usable(Face& face) {
    if (face.checked)
        return !face.failed;
    face.checked = true;
    std::error_code error;
    uintmax_t size = std::filesystem::file_size(face.path, error);
    std::string problem;
    if (error)
        problem = error.message();
    else if (size > kMaxFontBytes)
        problem = "it is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(kMaxFontBytes >> 20) + " MiB a font may have";
    if (problem.empty())
        return true;
    face.failed = true;
    Log::Error("Font " + face.path.string() + " cannot be opened: " + problem);
    return false;
}

FreeTypeFont* SdlTextCache::Opened(bool bold, int pixelSize, uint64_t frame) {
    // Searched before the face is checked, so sizes already open stay usable after another size
    // has failed.
    for (SizedFont& sized : _fonts)
        if (sized.bold == bold && sized.pixelSize == pixelSize) {
            sized.lastUsedFrame = frame;
            return sized.font.get();
        }
    Face& face = bold ? _bold : _regular;
    if (!Usable(face))
        return nullptr;
    std::string error;
    std::unique_ptr<FreeTypeFont> font = FreeTypeFont::Open(_library, face.path, pixelSize, error);
    if (!font) {
        // One size that fails rules out the whole face: no other size of it is tried.
        face.failed = true;
        Log::Error("Font " + face.path.string() + " cannot be opened: " + error);
        return nullptr;
    }
    // The pointer is to the font itself, not to its slot, so it survives the vector growing; it
    // ends when Trim drops the font.
    return _fonts.emplace_back(SizedFont{bold, pixelSize, std::move(font), frame}).font.get();
}

SDL_Texture* SdlTextCache::Drawn(FreeTypeFont& font, int width, int height) {
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), kClear);
    for (const TextLayout::Placed& placed : _layout.Glyphs()) {
        const FreeTypeFont::Glyph& glyph = font.Rendered(placed.index);
        int top = placed.line * font.LineHeight() + font.Ascent() - glyph.top;
        // Clips the glyph to the picture. With height 20, a glyph of 8 rows at top 15 draws rows 0
        // to 4; at top -3 it starts from its row 3. Columns work the same way.
        int firstRow = std::max(0, -top);
        int lastRow = std::min(glyph.rows, height - top);
        int firstColumn = std::max(0, -placed.x);
        int lastColumn = std::min(glyph.box.width, width - placed.x);
        for (int row = firstRow; row < lastRow; ++row) {
            const uint8_t* source = glyph.coverage.data() + static_cast<size_t>(row * glyph.box.width);
            uint32_t* target = _pixels.data() + static_cast<size_t>((top + row) * width + placed.x);
            for (int column = firstColumn; column < lastColumn; ++column) {
                // Where neighbouring glyphs overlap, the stronger ink wins.
                uint32_t alpha = std::max<uint32_t>(target[column] >> 24, source[column]);
                // Alpha sits in the top byte: coverage 0xC0 over alpha 0x40 gives 0xC0ffffff.
                target[column] = kClear | alpha << 24;
            }
        }
    }
    // White ink reads the same in either byte order; the pictures' format, so the renderer (under GL,
    // its shader compiler) meets one texture format, not two.
    SDL_Texture* texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    // The pitch is in bytes, four per pixel. A texture that could not be created skips this and is
    // returned as nullptr.
    if (texture && SDL_UpdateTexture(texture, nullptr, _pixels.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

const SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                             int horizontal, uint64_t frame) {
    if (text.empty() || pixelSize < 1 || pixelSize > kMaxPixelSize)
        return nullptr;
    TextCacheKey(_key, text, pixelSize, bold, wrapWidth, horizontal);
    // A hit refreshes the text but not its font, so a font may be closed while its texts are still
    // shown.
    if (auto it = _entries.find(_key); it != _entries.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    FreeTypeFont* font = Opened(bold, pixelSize, frame);
    if (!font)
        return nullptr;
    _layout.Lay(text, *font, std::max(wrapWidth, 0), horizontal);
    int width = _layout.Width();
    int height = _layout.LineCount() * font->LineHeight();
    if (width < 1 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    SDL_Texture* texture = Drawn(*font, width, height);
    if (!texture)
        return nullptr;
    Entry entry{texture, width, height, frame};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Map elements do not move when others are added, so the pointer holds until Trim erases the
    // entry.
    return &_entries.emplace(_key, entry).first->second;
}

// An entry last used in `oldestFrame` itself stays. Pointers that Get returned for dropped entries
// end here.
void SdlTextCache::Trim(uint64_t oldestFrame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsedFrame < oldestFrame) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_fonts,
                  [oldestFrame](const SizedFont& sized) { return sized.lastUsedFrame < oldestFrame; });
}

}  // namespace Engine
