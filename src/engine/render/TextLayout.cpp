#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Utf8Decode.h"

namespace Engine {

namespace {
/// Whole pixels left of a 26.6 position.
int Floor(long position) {
    return static_cast<int>(position >> 6);
}
}  // namespace

void TextLayout::Decode(std::string_view text, Font& font) {
    _codepoints = DecodeUtf8(text);
    _boxes.clear();
    for (char32_t character : _codepoints)
        _boxes.push_back(character == U'\n' || character == U'\r' ? Box{} : font.BoxOf(character));
}

TextLayout::Line TextLayout::Measured(size_t begin, size_t end, Font& font) const {
    long pen = 0;
    int minLeft = 0;
    int maxRight = 0;
    for (size_t i = begin; i < end; ++i) {
        const Box& box = _boxes[i];
        if (i > begin)
            pen += font.Kerning(_boxes[i - 1].index, box.index);
        int x = Floor(pen) + box.left;
        minLeft = std::min(minLeft, x);
        maxRight = std::max(maxRight, x + box.width);
        pen += box.advance;
    }
    // A space still takes its advance: a text of spaces is not empty.
    maxRight = std::max(maxRight, Floor(pen));
    return {begin, end, maxRight - minLeft, -minLeft};
}

void TextLayout::Wrap(size_t begin, size_t end, int wrapWidth, Font& font) {
    size_t start = begin;
    for (;;) {
        size_t lineEnd = end;
        size_t next = end;
        size_t lastSpace = start;  // where the line may end: a space after a word, that fits
        long pen = 0;
        int minLeft = 0;
        int maxRight = 0;
        for (size_t i = start; i < end && wrapWidth > 0; ++i) {
            const Box& box = _boxes[i];
            if (i > start)
                pen += font.Kerning(_boxes[i - 1].index, box.index);
            int x = Floor(pen) + box.left;
            int left = std::min(minLeft, x);
            int right = std::max({maxRight, x + box.width, Floor(pen + box.advance)});
            bool space = _codepoints[i] == U' ';
            if (i > start && right - left > wrapWidth) {
                // A word ends a line only when the space after it fits too: the game's texts were
                // laid out for these breaks.
                lineEnd = lastSpace > start ? lastSpace : i;
                next = lineEnd;
                while (next < end && _codepoints[next] == U' ')  // the spaces at a wrap start no line
                    ++next;
                break;
            }
            if (space && i > start && _codepoints[i - 1] != U' ')
                lastSpace = i;
            minLeft = left;
            maxRight = right;
            pen += box.advance;
        }
        _lines.push_back(Measured(start, lineEnd, font));
        if (next >= end)
            return;
        start = next;
    }
}

void TextLayout::Lay(std::string_view text, Font& font, int wrapWidth, int horizontal) {
    _lines.clear();
    _placed.clear();
    Decode(text, font);
    size_t begin = 0;
    for (size_t i = 0; i <= _codepoints.size(); ++i) {
        if (i < _codepoints.size() && _codepoints[i] != U'\n')
            continue;
        if (i == _codepoints.size() && i > 0 && begin == i)
            break;  // a text's last line break ends its last line and starts none
        size_t end = i > begin && _codepoints[i - 1] == U'\r' ? i - 1 : i;
        Wrap(begin, end, wrapWidth, font);
        begin = i + 1;
    }

    _width = 0;
    for (const Line& line : _lines)
        _width = std::max(_width, line.width);
    for (size_t number = 0; number < _lines.size(); ++number) {
        const Line& line = _lines[number];
        int offset = (_width - line.width) * std::clamp(horizontal, 0, 2) / 2 + line.shift;
        long pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Box& box = _boxes[i];
            if (i > line.begin)
                pen += font.Kerning(_boxes[i - 1].index, box.index);
            if (box.width > 0)
                _placed.push_back({box.index, offset + Floor(pen) + box.left, static_cast<int>(number)});
            pen += box.advance;
        }
    }
}

}  // namespace Engine
