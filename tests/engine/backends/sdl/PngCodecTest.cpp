/*
 * Checks decoding and writing of PNG files. Fixtures from another encoder pin down what Decode
 * returns, and a written image is then read back, so a mistake shared by Write and Decode cannot
 * hide. The two report failure differently: Decode throws a LoadError, while Write returns a
 * message that is empty on success.
 */
#include "engine/backends/sdl/PngCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CHECKPOINT_FIXTURES_DIR) / "png";

PngCodec::Image DecodeFile(const std::filesystem::path& file) {
    // The path is passed along with the bytes, because Decode has no other way to name the file in
    // its errors.
    return PngCodec::Decode(ReadWholeFile(file), file.string());
}

TEST(PngCodecTest, EveryKindOfPngIsEightBitRgbaFromTheTopRow) {
    // 2x2 files written by another encoder; the expected pixels are listed top row first.
    struct Case {
        const char* file;
        std::vector<Color32> pixels;
    };
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    const Color32 white{255, 255, 255, 255};
    const Case cases[] = {
        {"Rgba8.png", {red, {10, 20, 30, 128}, blue, white}},
        {"PaletteWithAlpha.png", {red, {10, 20, 30, 128}, blue, white}},
        // 16-bit values without colour-space chunks keep their value, as they are not taken as linear.
        {"Rgb16.png", {red, {10, 20, 30, 255}, blue, white}},
        {"Gray8.png", {{0, 0, 0, 255}, {64, 64, 64, 255}, {128, 128, 128, 255}, white}},
    };
    for (const Case& c : cases) {
        PngCodec::Image image = DecodeFile(kFixtures / c.file);
        EXPECT_EQ(image.width, 2) << c.file;
        EXPECT_EQ(image.height, 2) << c.file;
        EXPECT_EQ(image.pixels, c.pixels) << c.file;
    }
}

TEST(PngCodecTest, WhatIsWrittenIsReadBackPixelForPixel) {
    Testing::TempFolder folder;
    std::vector<Color32> pixels;
    // Colours differ from pixel to pixel and width differs from height, so swapped axes or flipped
    // rows would show. Alpha runs from 255 down to 249 at x = 4, y = 2, which also shows that
    // nearly opaque pixels keep their exact values.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.push_back(Color32{static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7,
                                     static_cast<uint8_t>(255 - x - y)});
    std::string file = folder.File("Written.png");
    ASSERT_EQ(PngCodec::Write(file, 5, 3, pixels), "");
    PngCodec::Image image = DecodeFile(file);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(PngCodecTest, FilesThatCannotBeDecodedAreLoadErrorsNamingThem) {
    Testing::TempFolder folder;
    const std::string cut = folder.File("Cut.png");
    ASSERT_EQ(PngCodec::Write(cut, 64, 64, std::vector<Color32>(64 * 64)), "");
    // The PNG signature and the header chunk take the first 33 bytes, so the size can still be
    // read and it is the data after it that breaks off.
    std::filesystem::resize_file(cut, 60);
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {(kFixtures / "TooWide.png").string(),
         "cannot be decoded: a PNG of 9000x1 pixels (at most 8192 a side)"},
        {cut, "cannot be decoded: "},
        {(kFixtures / "../render/TwoTone.svg").string(), "cannot be decoded: "},
    };
    // Only the size limit has its full wording checked; for the others the reason after the prefix
    // is left open.
    for (const Case& c : cases) {
        try {
            DecodeFile(c.file);
            ADD_FAILURE() << c.file << " decoded";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.file + ": " + c.message), std::string::npos)
                << error.what();
        }
    }
}

TEST(PngCodecTest, AFileThatCannotBeWrittenIsAProblemNamingIt) {
    // Position 0 means the message starts with this text; the reason that follows depends on the
    // system.
    EXPECT_EQ(PngCodec::Write("/no/such/folder/shot.png", 1, 1, std::vector<Color32>(1))
                  .find("cannot write /no/such/folder/shot.png: "),
              0u);
    // A 2x2 image needs four pixels and gets three, so it is refused without leaving a file
    // behind.
    EXPECT_NE(PngCodec::Write("/tmp/never-written.png", 2, 2, std::vector<Color32>(3)), "")
        << "too few pixels for the size";
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

}  // namespace
}  // namespace Engine
