#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

/// Every glyph 10 pixels wide with 8 of ink from 1 to 9, a space only its advance; "AV" kerns 3
/// pixels closer. A glyph's index is its code point, so tests read back what was decoded.
class MonospaceFont : public TextLayout::Font {
public:
    TextLayout::Box BoxOf(char32_t codepoint) override {
        if (codepoint == U' ')
            return {codepoint, 10 * 64, 0, 0};
        return {codepoint, 10 * 64, 1, 8};
    }
    long Kerning(uint32_t left, uint32_t right) override { return left == 'A' && right == 'V' ? -3 * 64 : 0; }
};

/// The text of each line as laid out, from the glyphs' code points (spaces have no glyph: "_" marks
/// where one was, by the gap before a glyph).
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(static_cast<size_t>(layout.LineCount()));
    std::vector<int> lastX(lines.size(), -1000);
    for (const TextLayout::Placed& glyph : layout.Glyphs()) {
        auto line = static_cast<size_t>(glyph.line);
        if (!lines[line].empty() && glyph.x - lastX[line] > 10)
            lines[line] += '_';
        lines[line] += glyph.index < 0x80 ? static_cast<char>(glyph.index) : '?';
        lastX[line] = glyph.x;
    }
    return lines;
}

TEST(TextLayoutTest, BreaksLinesAtLineBreaksAndAtSpacesBeforeTheWordThatWouldPassTheWidth) {
    const struct {
        const char* text;
        int wrapWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", 0, {"aaa_bbb_ccc"}},
        {"aaa bbb ccc", 110, {"aaa_bbb_ccc"}},
        {"aaa bbb ccc", 80, {"aaa_bbb", "ccc"}},
        // A word ends a line only when the space after it fits as well.
        {"aaa bbb ccc", 75, {"aaa", "bbb_ccc"}},
        {"aaa bbb", 75, {"aaa_bbb"}},
        {"aaa   bbb", 50, {"aaa", "bbb"}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"ab cdefghij", 35, {"ab", "cde", "fgh", "ij"}},
        {"abc", 5, {"a", "b", "c"}},
        {"ab\ncd", 0, {"ab", "cd"}},
        {"ab\r\ncd", 0, {"ab", "cd"}},
        {"ab\n\ncd", 100, {"ab", "", "cd"}},
        {"\nab", 100, {"", "ab"}},
        {"ab\n", 100, {"ab"}},
        {"aaa bbb\nc", 50, {"aaa", "bbb", "c"}},
    };
    MonospaceFont font;
    TextLayout layout;
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.text) + " at " + std::to_string(test.wrapWidth));
        layout.Lay(test.text, font, test.wrapWidth, 0);
        EXPECT_EQ(Lines(layout), test.lines);
        if (test.wrapWidth >= 10) {
            EXPECT_LE(layout.Width(), test.wrapWidth);
        }
    }
}

TEST(TextLayoutTest, AlignsEachLineInsideTheWidestWithoutTheSpacesItWasWrappedAt) {
    const struct {
        int horizontal;
        int secondLineX;
    } cases[] = {{0, 1}, {1, 21}, {2, 41}};
    MonospaceFont font;
    TextLayout layout;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.horizontal);
        // "bbbbbb cc" is 90 wide and passes 85: "cc" (20 wide) goes down, in a block 60 wide.
        layout.Lay("bbbbbb cc", font, 85, test.horizontal);
        ASSERT_EQ(layout.LineCount(), 2);
        EXPECT_EQ(layout.Width(), 60);
        ASSERT_EQ(layout.Glyphs().size(), 8u);
        EXPECT_EQ(layout.Glyphs()[0].x, 1);
        EXPECT_EQ(layout.Glyphs()[6].line, 1);
        EXPECT_EQ(layout.Glyphs()[6].x, test.secondLineX);
    }
}

TEST(TextLayoutTest, MeasuresAdvancesKerningAndSpacesAndShowsInvalidBytesAsReplacements) {
    MonospaceFont font;
    TextLayout layout;
    layout.Lay("AVA", font, 0, 0);
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_EQ(layout.Glyphs()[1].x, 8) << "pulled 3 pixels towards A";
    EXPECT_EQ(layout.Glyphs()[2].x, 18) << "VA has no kerning";
    EXPECT_EQ(layout.Width(), 27);

    layout.Lay("  ", font, 0, 0);
    EXPECT_EQ(layout.LineCount(), 1);
    EXPECT_EQ(layout.Width(), 20) << "spaces take their advance";
    EXPECT_TRUE(layout.Glyphs().empty());

    const struct {
        const char* text;
        std::vector<uint32_t> codepoints;
    } cases[] = {{"a\xff"
                  "b",
                  {'a', 0xFFFD, 'b'}},
                 {"\xd0\x94\xd0", {0x414, 0xFFFD}},
                 {"\xd0 x", {0xFFFD, 'x'}},
                 {"\xe2\x82"
                  "x",
                  {0xFFFD, 0xFFFD, 'x'}},
                 {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                 {"\xc0\xaf", {0xFFFD, 0xFFFD}},                          // an overlong "/"
                 {"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
                 {"\xf0\x9f\x98\x80\xe2\x80\x93", {0x1F600, 0x2013}}}; // four and three bytes
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        layout.Lay(test.text, font, 0, 0);
        std::vector<uint32_t> decoded;
        for (const TextLayout::Placed& glyph : layout.Glyphs())
            decoded.push_back(glyph.index);
        EXPECT_EQ(decoded, test.codepoints);
    }
}

}  // namespace
}  // namespace Engine
