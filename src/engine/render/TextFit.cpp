/*
 * Chooses a font size and line breaks for a text in a frame. FitText splits the text into
 * paragraphs and tries sizes downwards, first unwrapped and then wrapped; Lay produces the lines
 * of each try and LineBreaker measures them. Widths are compared in whole font units, so the
 * frame's limit is converted for each size while the glyph measures stay the same. The first try
 * that fits is balanced if it was wrapped, and Result turns it back into UTF-8 and pixels.
 */
#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontMetrics.h"
#include "engine/render/Utf8Decode.h"

namespace Engine {

namespace {

// The renderers round the font size down and glyph ink to whole output pixels, a pixel or so: a line
// measured this close to the edge could touch it once drawn, even in a window a quarter of the size.
constexpr float kEdgeSlack = 4;
// A smaller step would land closer to the largest size that fits, at the cost of more layouts.
constexpr float kSizeStep = 1;

// Writes one code point as one to four bytes, six bits in each byte after the first. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

/// Lines of one face, measured in font units as the renderers lay them out: from the leftmost ink
/// (or the pen's start) to the rightmost ink (or the pen's end).
class LineBreaker {
public:
    explicit LineBreaker(const FontMetrics& font) : _font(font) {}

    // Both edges start at the pen's origin, so ink only widens the result. One glyph with ink from
    // -20 to 500 and an advance of 480 measures 520, not 480.
    int Width(std::u32string_view line) const {
        int pen = 0;
        int left = 0;
        int right = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const FontMetrics::Glyph& glyph = _font.GlyphOf(line[i]);
            if (i > 0)
                pen += _font.Kerning(line[i - 1], line[i]);
            // A glyph without ink, such as a space, moves only the pen.
            if (glyph.inkRight > glyph.inkLeft) {
                left = std::min(left, pen + glyph.inkLeft);
                right = std::max(right, pen + glyph.inkRight);
            }
            pen += glyph.advance;
        }
        return std::max(right, pen) - left;
    }

    /// Greedy lines of `paragraph` no wider than `limit` units; words wider than that are broken only
    /// when `breakWords`, else they overflow (and `overflow` is set).
    void Wrap(std::u32string_view paragraph, int limit, bool breakWords, std::vector<std::u32string>& lines,
              bool& broken, bool& overflow) const {
        std::u32string line;
        size_t at = 0;
        // The end itself counts as a position, so an empty paragraph still goes round once and
        // gives one empty line. After the last word, the position is set one past the end to stop
        // the loop.
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(U' ', at);
            std::u32string_view word = paragraph.substr(at, space == std::u32string_view::npos ? space : space - at);
            at = space == std::u32string_view::npos ? paragraph.size() + 1 : space + 1;
            std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
            // An empty line takes the word whatever its width; the loop below deals with one that
            // is too wide.
            if (line.empty() || Width(candidate) <= limit) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = std::u32string(word);
            }
            // A single character is never split, which also ends the loop when even one is wider
            // than the limit.
            while (Width(line) > limit && line.size() > 1) {
                if (!breakWords) {
                    overflow = true;
                    break;
                }
                size_t keep = line.size() - 1;
                // Keeps the longest beginning that fits but at least one character, so every turn
                // shortens the line.
                while (keep > 1 && Width(std::u32string_view(line).substr(0, keep)) > limit)
                    --keep;
                lines.push_back(line.substr(0, keep));
                line.erase(0, keep);
                broken = true;
            }
        }
        lines.push_back(std::move(line));
    }

private:
    const FontMetrics& _font;
};

struct Attempt {
    std::vector<std::u32string> lines;
    bool broken = false;
    bool overflow = false;
};

Attempt Lay(const LineBreaker& breaker, const std::vector<std::u32string>& paragraphs, int limit, bool wrap,
            bool breakWords) {
    Attempt attempt;
    for (const std::u32string& paragraph : paragraphs) {
        // Without wrapping a paragraph stays one line, and one that is too wide is only reported
        // as overflow.
        if (!wrap) {
            attempt.lines.push_back(paragraph);
            attempt.overflow = attempt.overflow || breaker.Width(paragraph) > limit;
        } else {
            breaker.Wrap(paragraph, limit, breakWords, attempt.lines, attempt.broken, attempt.overflow);
        }
    }
    return attempt;
}

/// The narrowest limit that keeps the same number of lines: the lines come out even, and no word is
/// left alone on the last line while the others are full.
Attempt Balanced(const LineBreaker& breaker, const std::vector<std::u32string>& paragraphs, int limit,
                 Attempt attempt) {
    // No more lines than paragraphs means nothing was wrapped, so there is nothing to even out.
    if (attempt.lines.size() <= paragraphs.size())
        return attempt;
    int low = 1;
    int high = limit;
    // Binary search in which high stays a limit known to keep the line count. Four words of 30
    // units with spaces of 10, at a limit of 120, wrap as 110 and 30; the search ends at 70,
    // giving 70 and 70, since 69 would need four lines.
    while (low < high) {
        int middle = low + (high - low) / 2;
        Attempt narrower = Lay(breaker, paragraphs, middle, true, false);
        // Overflow is tested too, because a word wider than the limit could leave the line count
        // unchanged.
        if (!narrower.overflow && narrower.lines.size() == attempt.lines.size())
            high = middle;
        else
            low = middle + 1;
    }
    return high < limit ? Lay(breaker, paragraphs, high, true, false) : attempt;
}

FittedText Result(const LineBreaker& breaker, const FontMetrics& font, const Attempt& attempt, float size,
                  float width, float height) {
    FittedText fitted;
    fitted.fontSize = size;
    fitted.lines = static_cast<int>(attempt.lines.size());
    fitted.breaksInsideWord = attempt.broken;
    // Pixels per font unit: at size 40 with 1000 units to the em, a line of 2000 units is 80
    // pixels wide.
    float scale = size / static_cast<float>(font.UnitsPerEm());
    int widest = 0;
    for (size_t i = 0; i < attempt.lines.size(); ++i) {
        if (i)
            fitted.text.push_back('\n');
        for (char32_t c : attempt.lines[i])
            AppendUtf8(fitted.text, c);
        widest = std::max(widest, breaker.Width(attempt.lines[i]));
    }
    fitted.width = static_cast<float>(widest) * scale;
    fitted.height = static_cast<float>(font.LineHeight()) * scale * static_cast<float>(fitted.lines);
    // Measured afresh from the final lines, so the fallback layout, which passed no test, is
    // reported truthfully too.
    fitted.fits = fitted.width <= width - kEdgeSlack && fitted.height <= height;
    return fitted;
}

}  // namespace

FittedText FitText(std::string_view text, float width, float height, const TextFitSettings& settings) {
    const FontMetrics& font = FontMetrics::Of(settings.bold);
    LineBreaker breaker(font);
    std::vector<std::u32string> paragraphs;
    std::u32string decoded = DecodeUtf8(text);
    // Also runs at the very end of the text, so an empty text gives one empty paragraph; the min
    // turns "not found" into the end.
    for (size_t at = 0; at <= decoded.size();) {
        size_t end = std::min(decoded.find(U'\n', at), decoded.size());
        std::u32string paragraph = decoded.substr(at, end - at);
        // Drops the carriage return of a CR LF line end, which would otherwise be measured and
        // drawn as a character.
        if (!paragraph.empty() && paragraph.back() == U'\r')
            paragraph.pop_back();
        paragraphs.push_back(std::move(paragraph));
        at = end + 1;
    }
    if (paragraphs.size() > 1 && paragraphs.back().empty())
        paragraphs.pop_back();  // a last line break ends its line and starts none

    // A minimum of zero or less means no shrinking, and one above the designed size is capped to
    // it, so the loop below always tries the designed size.
    float floor = settings.minFontSize > 0 ? std::min(settings.fontSize, settings.minFontSize) : settings.fontSize;
    auto limitAt = [&](float size) {
        // A width of 304 less the slack of 4, at size 40 and 1000 units to the em, allows 7500
        // units. Rounding down keeps the limit inside the frame.
        return static_cast<int>(std::floor((width - kEdgeSlack) * static_cast<float>(font.UnitsPerEm()) / size));
    };
    auto fits = [&](const Attempt& attempt, float size) {
        return !attempt.overflow && !attempt.broken &&
               static_cast<float>(font.LineHeight()) * size / static_cast<float>(font.UnitsPerEm()) *
                       static_cast<float>(attempt.lines.size()) <=
                   height;
    };
    // The unwrapped pass goes through all its sizes first, so a smaller font on the text's own
    // lines is preferred to wrapping at a larger one.
    for (int pass = 0; pass < (settings.wrap ? 2 : 1); ++pass) {
        for (float size = settings.fontSize; size >= floor; size -= kSizeStep) {
            Attempt attempt = Lay(breaker, paragraphs, limitAt(size), pass == 1, false);
            if (!fits(attempt, size))
                continue;
            // Balancing keeps the number of lines, so the height that was just accepted still
            // holds.
            if (pass == 1)
                attempt = Balanced(breaker, paragraphs, limitAt(size), std::move(attempt));
            return Result(breaker, font, attempt, size, width, height);
        }
    }
    // Reached when no try fitted; only here may words be broken, and only if wrapping is allowed.
    return Result(breaker, font, Lay(breaker, paragraphs, limitAt(floor), settings.wrap, settings.wrap), floor,
                  width, height);
}

}  // namespace Engine
