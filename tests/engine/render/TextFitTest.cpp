/*
 * Checks how a label is fitted into a frame: it keeps its size if it can, then shrinks towards a
 * floor, then wraps at spaces starting from the designed size, and breaks a word only as a last
 * resort. The options are given in the order designed size, floor, may wrap, bold. Widths are
 * compared with 4 pixels less than the frame, such as 176 for 180. Exact sizes depend on the font,
 * so many checks are bounds.
 */
#include "engine/render/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// A line break at the very end adds no line, but an empty line in the middle is kept.
std::vector<std::string> Lines(const FittedText& fitted) {
    std::vector<std::string> lines;
    std::istringstream in(fitted.text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The frame is so large that nothing shrinks, and wrapping is off, so the width is that of the
// text on one line at exactly this size.
float WidthAt(const std::string& text, float size, bool bold = false) {
    return FitText(text, 1e6f, 1e6f, {size, 0, false, bold}).width;
}

TEST(TextFitTest, ATextThatFitsKeepsItsSizeAndItsLines) {
    FittedText fitted = FitText("Play", 400, 100, {64, 40, true, true});
    EXPECT_EQ(fitted.text, "Play");
    EXPECT_EQ(fitted.fontSize, 64);
    EXPECT_EQ(fitted.lines, 1);
    EXPECT_TRUE(fitted.fits);
    EXPECT_FALSE(fitted.breaksInsideWord);

    FittedText two = FitText("One\nTwo\n", 400, 200, {40, 0, true, false});
    EXPECT_EQ(two.text, "One\nTwo") << "a line break is kept; a last one starts no line";
    EXPECT_EQ(two.lines, 2);
}

TEST(TextFitTest, ATooWideTextShrinksFirstToTheLargestSizeThatFitsAndNoFurther) {
    // The game screen's wanted band: "WANTED" is too wide for its frame at 40.
    FittedText band = FitText("WANTED", 180, 54, {40, 26, true, true});
    EXPECT_EQ(band.lines, 1) << "shrinking comes before wrapping";
    EXPECT_LT(band.fontSize, 40);
    EXPECT_GE(band.fontSize, 26);
    EXPECT_TRUE(band.fits);
    EXPECT_LE(band.width, 176);
    EXPECT_GT(WidthAt("WANTED", band.fontSize + 1, true), 176) << "one size more would not fit";

    FittedText russian = FitText("РОЗЫСК", 180, 54, {40, 26, true, true});
    EXPECT_EQ(russian.lines, 1);
    EXPECT_TRUE(russian.fits) << "Cyrillic is measured too";
}

TEST(TextFitTest, BelowTheFloorItWrapsAtSpacesWithEvenLinesNeverInsideAWord) {
    std::string text = "Turn back everyone who carries one of the items below, whatever else they carry.";
    FittedText fitted = FitText(text, 800, 400, {44, 40, true, false});
    // One line is still too wide at the floor of 40, so shrinking is given up and the wrapped text
    // is tried at 44 again.
    EXPECT_EQ(fitted.fontSize, 44) << "wrapping starts again from the designed size";
    EXPECT_TRUE(fitted.fits);
    EXPECT_FALSE(fitted.breaksInsideWord);
    std::vector<std::string> lines = Lines(fitted);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines.back().find(' '), std::string::npos) << "no word is left alone on the last line";
    std::string joined;
    float shortest = 1e6f;
    for (const std::string& line : lines) {
        EXPECT_LE(WidthAt(line, 44), 796) << line;
        shortest = std::min(shortest, WidthAt(line, 44));
        // Joining with single spaces gives back the original only if each break replaced one space
        // and no word was cut.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text) << "broken at spaces only";
    EXPECT_GT(shortest, fitted.width * 0.6f) << "the lines are even";
}

TEST(TextFitTest, ALabelThatMayNotWrapOnlyShrinks) {
    FittedText fitted = FitText("Wanted person caught", 300, 200, {40, 10, false, false});
    EXPECT_EQ(fitted.lines, 1);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.fontSize, 40);
}

TEST(TextFitTest, WhatCannotFitSaysSoAndBreaksAWordOnlyWhenItMust) {
    // The frame is 20 high and the floor is 30, so the result stops at the floor and reports that
    // it does not fit.
    FittedText tall = FitText("Caught", 400, 20, {40, 30, true, true});
    EXPECT_FALSE(tall.fits) << "no size down to the floor is short enough";
    EXPECT_EQ(tall.fontSize, 30);

    FittedText word = FitText("Supercalifragilistic", 120, 400, {40, 30, true, false});
    EXPECT_TRUE(word.breaksInsideWord) << "wider than the frame even at the floor";
    EXPECT_TRUE(word.fits) << "broken, it stays inside the frame";
    for (const std::string& line : Lines(word))
        EXPECT_LE(WidthAt(line, 30), 116) << line;

    FittedText noWrap = FitText("Supercalifragilistic", 120, 400, {40, 30, false, false});
    EXPECT_FALSE(noWrap.fits);
    EXPECT_FALSE(noWrap.breaksInsideWord) << "a label that may not wrap keeps its word whole";
}

TEST(TextFitTest, BytesThatAreNotUtf8AreMeasuredAsTheReplacementCharacter) {
    // 0xFF cannot occur in UTF-8, and 0xC3 starts a two-byte character that never ends. Each
    // becomes its own U+FFFD, three bytes long, in the returned text.
    FittedText fitted = FitText(std::string("A\xff\xc3"), 400, 100, {40, 0, true, false});
    EXPECT_EQ(fitted.text, "A\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_GT(fitted.width, WidthAt("A", 40));
}

}  // namespace
}  // namespace Engine
