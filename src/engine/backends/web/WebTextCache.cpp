/*
 * Turns texts into textures of white glyphs and keeps them for later frames. A lookup that misses
 * lays the text out with the engine's metrics, flattens the glyphs into parallel arrays and has
 * the page paint them into one shared 2D canvas, which is uploaded into the bound texture. A hit
 * only renews the entry's frame stamp, and trimming deletes entries by that stamp. Misses,
 * trimming and destruction call GL, so the context must be current for them.
 */
#include "engine/backends/web/WebTextCache.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/render/FontMetrics.h"
#include "engine/render/MetricsFont.h"
#include "engine/render/TextCacheKey.h"

// Draws the glyphs white into a 2D canvas of `width` by `height`, each code point at its pen
// position on its line's baseline, and uploads that into the bound texture. Where the glyphs go is
// the engine's layout; the page's fonts only give them their ink.
// clang-format off
EM_JS(void, checkpoint_text_upload,
      (const uint32_t* codepoints, const int32_t* pens, const int32_t* lines, int count, int width, int height,
       int lineHeight, int ascent, int pixelSize, int bold), {
          var canvas =
              Module.checkpointTextCanvas || (Module.checkpointTextCanvas = document.createElement("canvas"));
          canvas.width = width;
          canvas.height = height;
          var context = canvas.getContext("2d");
          context.font = (bold ? "bold " : "") + pixelSize + "px " +
                         (Module.checkpointFontStack ||
                          "'DejaVu Sans', 'Noto Sans', Roboto, 'Helvetica Neue', Arial, sans-serif");
          context.fillStyle = "#ffffff";
          context.textBaseline = "alphabetic";
          context.textAlign = "left";
          for (var i = 0; i < count; ++i)
              context.fillText(String.fromCodePoint(HEAPU32[(codepoints >> 2) + i]), HEAP32[(pens >> 2) + i],
                               HEAP32[(lines >> 2) + i] * lineHeight + ascent);
          GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
      });
// clang-format on

namespace Engine {

WebTextCache::~WebTextCache() {
    for (auto& [key, entry] : _entries)
        glDeleteTextures(1, &entry.texture);
}

// The returned entry stays the cache's own and is gone once Trim drops it. A miss leaves the new
// texture bound to GL_TEXTURE_2D while a hit leaves the binding alone, so callers cannot rely on
// it.
const WebTextCache::Entry* WebTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                             int horizontal, uint64_t frame) {
    if (text.empty() || pixelSize < 1)
        return nullptr;
    TextCacheKey(_key, text, pixelSize, bold, wrapWidth, horizontal);
    if (auto it = _entries.find(_key); it != _entries.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    MetricsFont font(FontMetrics::Of(bold), pixelSize);
    _layout.Lay(text, font, std::max(wrapWidth, 0), horizontal);
    int width = _layout.Width();
    int height = _layout.LineCount() * font.LineHeight();
    // Leaving before glGenTextures means there is no texture to free; nothing is stored, so such a
    // text is laid out again on the next call.
    if (width < 1 || height < 1)
        return nullptr;
    _codepoints.clear();
    _pens.clear();
    _lines.clear();
    for (const TextLayout::Placed& glyph : _layout.Glyphs()) {
        _codepoints.push_back(glyph.index);
        // Takes the box's left offset back off to get the pen position fillText expects: x 12 with
        // left 2 gives pen 10.
        _pens.push_back(glyph.x - font.BoxOf(glyph.index).left);
        _lines.push_back(glyph.line);
    }

    Entry entry;
    entry.lastUsedFrame = frame;
    entry.width = width;
    entry.height = height;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    checkpoint_text_upload(_codepoints.data(), _pens.data(), _lines.data(), static_cast<int>(_codepoints.size()),
                           width, height, font.LineHeight(), font.Ascent(), pixelSize, bold ? 1 : 0);
    // The default minifying filter needs mipmaps, which are not made here; without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &_entries.emplace(_key, entry).first->second;
}

void WebTextCache::Trim(uint64_t oldestFrame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry last used in `oldestFrame` itself stays: with 100, a stamp of 99 goes and 100
        // is kept.
        if (it->second.lastUsedFrame < oldestFrame) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
