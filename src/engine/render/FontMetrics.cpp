/*
 * Finds glyphs and kerning pairs by binary search, so the glyphs must be sorted by code point and
 * the pairs by left, then right.
 */
#include "engine/render/FontMetrics.h"

#include <algorithm>

namespace Engine {

const FontMetrics::Glyph& FontMetrics::GlyphOf(char32_t codepoint) const {
    auto found = std::lower_bound(_glyphs.begin(), _glyphs.end(), codepoint,
                                  [](const Glyph& glyph, char32_t value) { return glyph.codepoint < value; });
    if (found != _glyphs.end() && found->codepoint == codepoint)
        return *found;
    // An absent code point is looked up once more as U+FFFD. If that is absent too, the last glyph
    // stands in, which ends the recursion and needs a table with at least one glyph.
    return codepoint == U'\uFFFD' ? _glyphs.back() : GlyphOf(U'\uFFFD');
}

int FontMetrics::Kerning(char32_t left, char32_t right) const {
    auto found = std::lower_bound(_pairs.begin(), _pairs.end(), std::pair{left, right},
                                  [](const Pair& pair, const std::pair<char32_t, char32_t>& value) {
                                      return std::pair{pair.left, pair.right} < value;
                                  });
    return found != _pairs.end() && found->left == left && found->right == right ? found->kerning : 0;
}

}  // namespace Engine
