#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"

namespace Engine {

/// Texts laid out by the engine's TextLayout with the faces' metrics (so each glyph sits where the
/// desktop puts it) and drawn by the page's 2D canvas (its font stack covers Cyrillic) into WebGL
/// textures, kept while they are drawn: a label that does not change is rasterised once. Texts are white on
/// transparent; the renderer tints them with the label's colour, so fades do not rasterise again.
class WebTextCache {
public:
    struct Entry {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    WebTextCache() = default;
    ~WebTextCache();
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    /// The text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), its lines
    /// aligned by `horizontal` (0 left, 1 centre, 2 right); nullptr when there is nothing to draw.
    const Entry* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int horizontal,
                     uint64_t frame);
    /// Drops the texts not drawn since `oldestFrame`.
    void Trim(uint64_t oldestFrame);
    size_t Count() const { return _entries.size(); }

private:
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;  // reused to look texts up without allocating each frame
    TextLayout _layout;
    std::vector<uint32_t> _codepoints;  // what the page draws, glyph by glyph
    std::vector<int32_t> _pens;
    std::vector<int32_t> _lines;
};

}  // namespace Engine
