#include "engine/backends/web/WebTextCache.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <cstdio>

#include "engine/render/TextCacheKey.h"

// Lays the text out in lines (greedy word wrap at `wrapWidth`, 0: only at line breaks), draws it
// white into a 2D canvas and uploads that into the bound texture. Writes the size to `size`; returns
// 0 when there is nothing to draw. The line height follows the desktop's fonts (1.17 em).
// clang-format off
EM_JS(int, checkpoint_text_upload,
      (const char* utf8, int length, int pixelSize, int bold, int wrapWidth, int horizontal, int* size), {
          var text = UTF8ToString(utf8, length);
          var canvas =
              Module.checkpointTextCanvas || (Module.checkpointTextCanvas = document.createElement("canvas"));
          var context = canvas.getContext("2d");
          var font = (bold ? "bold " : "") + pixelSize + "px " +
                     (Module.checkpointFontStack ||
                      "'DejaVu Sans', 'Noto Sans', Roboto, 'Helvetica Neue', Arial, sans-serif");
          context.font = font;
          var lines = [];
          text.split("\n").forEach(function(paragraph) {
              if (wrapWidth <= 0) {
                  lines.push(paragraph);
                  return;
              }
              var line = "";
              paragraph.split(" ").forEach(function(word) {
                  var candidate = line.length ? line + " " + word : word;
                  if (line.length && context.measureText(candidate).width > wrapWidth) {
                      lines.push(line);
                      line = word;
                  } else {
                      line = candidate;
                  }
              });
              lines.push(line);
          });
          var width = 0;
          lines.forEach(
              function(line) { width = Math.max(width, Math.ceil(context.measureText(line).width)); });
          var lineHeight = Math.ceil(pixelSize * 1.17);
          var height = lineHeight * lines.length;
          if (width <= 0 || height <= 0)
              return 0;
          canvas.width = width;
          canvas.height = height;
          context.font = font;
          context.fillStyle = "#ffffff";
          context.textBaseline = "middle";
          context.textAlign = horizontal === 0 ? "left" : horizontal === 1 ? "center" : "right";
          var x = horizontal === 0 ? 0 : horizontal === 1 ? width / 2 : width;
          lines.forEach(function(line, i) { context.fillText(line, x, i * lineHeight + lineHeight / 2); });
          GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, canvas);
          HEAP32[size >> 2] = width;
          HEAP32[(size >> 2) + 1] = height;
          return 1;
      });
// clang-format on

namespace Engine {

WebTextCache::~WebTextCache() {
    for (auto& [key, entry] : _entries)
        glDeleteTextures(1, &entry.texture);
}

const WebTextCache::Entry* WebTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                             int horizontal, uint64_t frame) {
    if (text.empty() || pixelSize < 1)
        return nullptr;
    TextCacheKey(_key, text, pixelSize, bold, wrapWidth, horizontal);
    if (auto it = _entries.find(_key); it != _entries.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }

    Entry entry;
    entry.lastUsedFrame = frame;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    int size[2] = {0, 0};
    if (!checkpoint_text_upload(text.data(), static_cast<int>(text.size()), pixelSize, bold ? 1 : 0,
                                wrapWidth, horizontal, size)) {
        glDeleteTextures(1, &entry.texture);
        return nullptr;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.width = size[0];
    entry.height = size[1];
    return &_entries.emplace(_key, entry).first->second;
}

void WebTextCache::Trim(uint64_t oldestFrame) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.lastUsedFrame < oldestFrame) {
            glDeleteTextures(1, &it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
