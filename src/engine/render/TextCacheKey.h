#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace Engine {

/// Writes into `key` what tells one rasterised text from another: the text, then its settings behind
/// a NUL (which no text holds). Backends' text caches look their textures up by it; reusing `key`
/// keeps a steady frame from allocating.
inline void TextCacheKey(std::string& key, std::string_view text, int pixelSize, bool bold, int wrapWidth,
                         int horizontal) {
    char settings[48];
    int length = std::snprintf(settings, sizeof settings, "%c%d%c%d/%d", '\0', pixelSize, bold ? 'b' : 'r',
                               wrapWidth, horizontal);
    key.assign(text);
    key.append(settings, static_cast<size_t>(length));
}

}  // namespace Engine
