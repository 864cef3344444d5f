#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Places a UTF-8 text's glyphs in lines: broken at "\n" and, when a wrap width is given, at the
/// spaces before the word that would pass it (a word longer than a line is broken where it must).
/// Each line is aligned inside the widest one. No shaping: the game's Latin and Cyrillic texts need
/// only advances and kerning. Buffers are kept between texts.
class TextLayout {
public:
    /// What laying out needs of one glyph, in pixels of the font's size.
    struct Box {
        uint32_t index = 0;  // the font's glyph index
        long advance = 0;    // 26.6
        int left = 0;        // ink from the pen position
        int width = 0;
    };
    /// The font being laid out with.
    class Font {
    public:
        virtual ~Font() = default;
        virtual Box BoxOf(char32_t codepoint) = 0;
        /// The kerning between two glyph indices, 26.6.
        virtual long Kerning(uint32_t left, uint32_t right) = 0;
    };
    struct Placed {
        uint32_t index = 0;
        int x = 0;  // where the glyph's ink starts
        int line = 0;
    };

    /// Lays `text` out (invalid UTF-8 bytes become U+FFFD) at `wrapWidth` pixels (0: only at line
    /// breaks), lines aligned by `horizontal` (0 left, 1 centre, 2 right).
    void Lay(std::string_view text, Font& font, int wrapWidth, int horizontal);

    const std::vector<Placed>& Glyphs() const { return _placed; }
    int Width() const { return _width; }
    int LineCount() const { return static_cast<int>(_lines.size()); }

private:
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        int width = 0;
        int shift = 0;  // ink left of the first pen position moves the line right
    };

    void Decode(std::string_view text, Font& font);
    Line Measured(size_t begin, size_t end, Font& font) const;
    void Wrap(size_t begin, size_t end, int wrapWidth, Font& font);

    std::u32string _codepoints;
    std::vector<Box> _boxes;
    std::vector<Line> _lines;
    std::vector<Placed> _placed;
    int _width = 0;
};

}  // namespace Engine
