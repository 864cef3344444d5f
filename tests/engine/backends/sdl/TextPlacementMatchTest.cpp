// The desktop lays texts out with the font file, the browser with the engine's metrics of the same
// faces; both go through the one layout, so a text's lines, its size and every glyph's place must
// come out the same on both, to the pixel.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backends/sdl/FontLocator.h"
#include "engine/backends/sdl/FreeTypeFont.h"
#include "engine/render/MetricsFont.h"
#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

// The library is opened in the constructor and closed in the destructor. Closing it also destroys
// the faces opened from it, so a font must be gone by then; the test keeps its fonts local to a
// loop for that reason.
class TextPlacementMatchTest : public testing::Test {
protected:
    TextPlacementMatchTest() { FT_Init_FreeType(&_library); }
    ~TextPlacementMatchTest() override { FT_Done_FreeType(_library); }

    // A font that can't be opened is recorded as a failure with the reason from error, but the
    // null pointer is still returned, because EXPECT_TRUE does not stop the test. The caller has
    // to check the result before using it.
    std::unique_ptr<FreeTypeFont> Desktop(bool bold, int size) {
        std::string error;
        auto font = FreeTypeFont::Open(
            _library, FontLocator::Find(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", FontLocator::DefaultFolders()),
            size, error);
        EXPECT_TRUE(font) << error;
        return font;
    }

    FT_Library _library = nullptr;
};

TEST_F(TextPlacementMatchTest, BothFontsPlaceEveryGlyphOfATextOnTheSamePixels) {
    const char* texts[] = {"DAY 12",
                           "Tools are not allowed",
                           "ЗАПРЕЩЁННЫЕ ПРЕДМЕТЫ",
                           "Не хватает монет",
                           "5\u20138 passengers",
                           "Wj fy AV To Ta LT",
                           "\u2714 ВЕРНО",
                           "Line one\nand two",
                           "Let the passenger through when they carry nothing the day prohibits"};
    // Two weights, five sizes, nine texts, two wrap widths and three alignments make 540 layouts
    // per font. The second wrap width grows with the size, from 72 at size 12 to 480 at size 80,
    // so lines break at comparable places at all sizes.
    for (bool bold : {false, true})
        for (int size : {12, 20, 33, 44, 80}) {
            std::unique_ptr<FreeTypeFont> desktop = Desktop(bold, size);
            ASSERT_TRUE(desktop);
            MetricsFont metrics(FontMetrics::Of(bold), size);
            SCOPED_TRACE(std::to_string(size) + (bold ? " bold" : ""));
            EXPECT_EQ(metrics.Ascent(), desktop->Ascent());
            EXPECT_EQ(metrics.LineHeight(), desktop->LineHeight());
            for (const char* text : texts)
                for (int wrap : {0, 6 * size})
                    for (int horizontal : {0, 1, 2}) {
                        SCOPED_TRACE(std::string(text) + " wrapped at " + std::to_string(wrap) + ", aligned " +
                                     std::to_string(horizontal));
                        TextLayout drawn;
                        TextLayout laid;
                        // Text, wrap width and alignment are the same in both calls, so a
                        // difference can come only from the font.
                        drawn.Lay(text, *desktop, wrap, horizontal);
                        laid.Lay(text, metrics, wrap, horizontal);
                        EXPECT_EQ(laid.LineCount(), drawn.LineCount());
                        EXPECT_EQ(laid.Width(), drawn.Width());
                        // This has to stop the test on a mismatch, since the loop below reads both
                        // lists with one index and would run past the shorter one.
                        ASSERT_EQ(laid.Glyphs().size(), drawn.Glyphs().size());
                        for (size_t i = 0; i < laid.Glyphs().size(); ++i) {
                            EXPECT_EQ(laid.Glyphs()[i].x, drawn.Glyphs()[i].x) << "glyph " << i;
                            EXPECT_EQ(laid.Glyphs()[i].line, drawn.Glyphs()[i].line) << "glyph " << i;
                        }
                    }
        }
}

}  // namespace
}  // namespace Engine
