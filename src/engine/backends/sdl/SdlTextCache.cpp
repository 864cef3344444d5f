#include "engine/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/render/TextCacheKey.h"

namespace Engine {

namespace {
// The size fonts are opened at; each text sets its own size before rendering.
constexpr int kOpeningSize = 32;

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
    for (Font* font : {&_regular, &_bold})
        if (font->font)
            TTF_CloseFont(font->font);
    TTF_Quit();
}

TTF_Font* SdlTextCache::Opened(Font& font) {
    if (!font.font && !font.failed) {
        font.font = TTF_OpenFont(font.path.string().c_str(), kOpeningSize);
        if (!font.font) {
            font.failed = true;
            Log::Error("Font " + font.path.string() + " cannot be opened: " + TTF_GetError());
        }
    }
    return font.font;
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

    TTF_Font* font = Opened(bold ? _bold : _regular);
    if (!font)
        return nullptr;
    TTF_SetFontSize(font, pixelSize);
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
}

}  // namespace Engine
