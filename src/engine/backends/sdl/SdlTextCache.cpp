#include "engine/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/TextCacheKey.h"

namespace Engine {

namespace {
// Unhinted outlines: FreeType's TrueType bytecode interpreter was a third of the text cost at start-up,
// hinting also slows every advance the shaper asks for, and grey anti-aliasing keeps the game's text
// sizes (20 pixels and up) clear without it.
constexpr int kHinting = TTF_HINTING_NONE;
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& regularFont,
                           const std::filesystem::path& boldFont)
    : _renderer(renderer), _regular{regularFont}, _bold{boldFont} {
    // SDL_ttf counts its users: each cache starts and ends its own use.
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : _entries)
        SDL_DestroyTexture(entry.texture);
    for (const SizedFont& sized : _fonts)
        TTF_CloseFont(sized.font);
    TTF_Quit();
}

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

TTF_Font* SdlTextCache::Opened(bool bold, int pixelSize, uint64_t frame) {
    for (SizedFont& sized : _fonts)
        if (sized.bold == bold && sized.pixelSize == pixelSize) {
            sized.lastUsedFrame = frame;
            return sized.font;
        }
    Face& face = bold ? _bold : _regular;
    if (!Usable(face))
        return nullptr;
    TTF_Font* font = TTF_OpenFont(face.path.string().c_str(), pixelSize);
    if (!font) {
        face.failed = true;
        Log::Error("Font " + face.path.string() + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, kHinting);
    _fonts.push_back({bold, pixelSize, font, frame});
    return font;
}

const SdlTextCache::Entry* SdlTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                             int horizontal, uint64_t frame) {
    if (text.empty() || pixelSize < 1)
        return nullptr;
    TextCacheKey(_key, text, pixelSize, bold, wrapWidth, horizontal);
    if (auto it = _entries.find(_key); it != _entries.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    TTF_Font* font = Opened(bold, pixelSize, frame);
    if (!font)
        return nullptr;
    TTF_SetFontWrappedAlign(font, horizontal == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                  : horizontal == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
    std::string owned(text);  // SDL_ttf needs a terminated string
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    Entry entry{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return &_entries.emplace(_key, entry).first->second;
}

void SdlTextCache::Trim(uint64_t oldestFrame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsedFrame < oldestFrame) {
            SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(_fonts, [oldestFrame](const SizedFont& sized) {
        if (sized.lastUsedFrame >= oldestFrame)
            return false;
        TTF_CloseFont(sized.font);
        return true;
    });
}

}  // namespace Engine
