/*
 * Checks that the size of an image is read from the start of its bytes: from the header of a PNG
 * or from the root element of an SVG. Read() tells the format from the bytes, and the name passed
 * with them is for error messages. Sizes that are missing, zero, infinite or above 8192 pixels a
 * side must end in a LoadError. For an SVG the limit applies after scaling, although the unscaled
 * size is returned.
 */
#include "engine/assets/ImageFileInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/LoadError.h"

namespace Engine {
namespace {

// Builds just the first 29 bytes of a PNG, with no checksum and no pixel data, which is enough for
// Read(). The sizes are written with the highest byte first: 640 becomes 00 00 02 80.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The lengths are passed explicitly here and below because some of these literals contain zero
    // bytes, at which a plain C string would end.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST(ImageFileInfoTest, ReadsAPngSizeFromItsHeader) {
    ImageFileInfo info = ImageFileInfo::Read(PngHeader(640, 3), "photo.png");
    EXPECT_EQ(info.format, ImageFileInfo::Format::Png);
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 3);
}

TEST(ImageFileInfoTest, ReadsAnSvgSizeFromItsRootElement) {
    struct Case {
        const char* name;
        const char* svg;
        int width, height;
    };
    // Fractions round up, so 10.2 gives 11. Points are scaled by 96/72, so 72pt gives 96. With a
    // width of 80 alone, the viewBox 40 x 20 supplies the shape: 80 * 20 / 40 = 40.
    const Case cases[] = {
        {"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", 120, 80},
        {"pixels, single quotes, spaces", "<svg width = '64px' height='32px' >", 64, 32},
        {"fractions round up", R"(<svg width="10.2" height="3.9">)", 11, 4},
        {"points at 96 per inch", R"(<svg width="72pt" height="36pt">)", 96, 48},
        {"viewBox when no size", R"(<svg viewBox="0 0 300 150">)", 300, 150},
        {"viewBox with commas", R"(<svg viewBox="10,10,50,25">)", 50, 25},
        {"percentages fall back to the viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)",
         40, 20},
        {"only a width keeps the viewBox shape", R"(<svg width="80" viewBox="0 0 40 20">)", 80, 40},
        {"stroke-width is not the width", R"(<svg stroke-width="3" width="9" height="5">)", 9, 5},
        {"after a declaration and a comment",
         "<?xml version=\"1.0\"?>\n<!-- drawn by hand -->\n<svg\n  width=\"16\"\n  height=\"24\">", 16, 24},
    };
    for (const Case& c : cases) {
        ImageFileInfo info = ImageFileInfo::Read(c.svg, c.name);
        EXPECT_EQ(info.format, ImageFileInfo::Format::Svg) << c.name;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
    }
}

TEST(ImageFileInfoTest, UnreadableFilesNameTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Some cases sit right on an edge. Twenty bytes of PNG end after the width, before the height.
    // A width of 8192.5 rounds up to 8193, one above the limit. A height of 0xFFFFFFFF would look
    // like -1 to a check made after narrowing to a signed 32-bit int.
    const Case cases[] = {
        {"not an image", "hello"},
        {"an svg without a size", "<svg xmlns=\"http://www.w3.org/2000/svg\">"},
        {"a cut PNG header", PngHeader(4, 4).substr(0, 20)},
        {"a PNG of no pixels", PngHeader(0, 4)},
        {"an svg tag that never closes", "<svg width=\"3\" height=\"4\""},
        {"an svg 1e30 pixels wide", R"(<svg width="1e30" height="4">)"},
        {"an svg of infinite width", R"(<svg width="inf" height="4">)"},
        {"an svg of infinite height in inches", R"(<svg width="4" height="INFin">)"},
        {"an svg of 16000 by 16000",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="16000" height="16000"/>)"},
        {"an svg one pixel too wide", R"(<svg width="8192.5" height="1">)"},
        {"a viewBox of infinite size", R"(<svg viewBox="0 0 inf 1">)"},
        {"a viewBox whose shape makes the height vanish", R"(<svg width="10" viewBox="0 0 1e38 1e-38">)"},
        {"a PNG of 9000 pixels a side", PngHeader(9000, 9000)},
        {"a PNG four billion pixels high", PngHeader(1, 0xFFFFFFFFu)},
    };
    for (const Case& c : cases) {
        try {
            ImageFileInfo::Read(c.bytes, "sprites/broken.svg");
            // Reached when Read() returns instead of throwing. The failure is recorded and the
            // loop goes on to the next case.
            ADD_FAILURE() << c.what << " was read";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find("sprites/broken.svg"), std::string::npos) << c.what;
        }
    }
}

TEST(ImageFileInfoTest, TheSizeLimitHoldsForTheImageAsItWillBeDecoded) {
    const std::string wide = R"(<svg width="4096" height="10">)";
    EXPECT_EQ(ImageFileInfo::Read(wide, "wide.svg").width, 4096);
    EXPECT_EQ(ImageFileInfo::Read(wide, "wide.svg", 2).width, 4096) << "the design size is returned";
    // 4096 * 2 is exactly 8192 and still allowed, while 4096 * 2.01 is about 8233 and refused.
    EXPECT_THROW(ImageFileInfo::Read(wide, "wide.svg", 2.01f), LoadError);
    EXPECT_EQ(ImageFileInfo::Read(R"(<svg width="8192" height="8192">)", "full.svg").height, 8192);
    EXPECT_EQ(ImageFileInfo::Read(PngHeader(8192, 8192), "photo.png", 4).width, 8192)
        << "a PNG keeps its pixels whatever the SVG scale";
}

}  // namespace
}  // namespace Engine
