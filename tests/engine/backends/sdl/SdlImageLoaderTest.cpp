/*
 * Loads SVG and PNG files through SdlImageLoader and checks sizes, pixel order, scale and errors.
 * Loading just measures a file; the first GetPixel decodes it, so several tests depend on what is
 * on disk at that moment. Texture rows count from the bottom, while both file formats start at the
 * top. The last test shares a cache folder between two loaders to show that the second reads what
 * the first stored.
 */
#include "engine/backends/sdl/SdlImageLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/ImageHeaderLoader.h"
#include "engine/assets/LoadError.h"
#include "engine/backends/sdl/PngCodec.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

const std::filesystem::path kFixtures = std::filesystem::path(CHECKPOINT_FIXTURES_DIR) / "render";
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

TEST(SdlImageLoaderTest, SvgRowsStartAtTheBottom) {
    SdlImageLoader loader;
    LoadedImage image = loader.Load(kFixtures / "TwoTone.svg");  // red above, blue below
    ASSERT_EQ(image.texture->Width(), 4);
    ASSERT_EQ(image.texture->Height(), 4);
    EXPECT_EQ(image.texture->Name(), "TwoTone");
    // Row 0 is the bottom row and so blue, although an SVG's own y axis runs down; row 3 is the
    // top of the four.
    EXPECT_EQ(image.texture->GetPixel(1, 0), kBlue);
    EXPECT_EQ(image.texture->GetPixel(2, 3), kRed);
    EXPECT_EQ(image.pixelsPerDesignPixel, 1);
}

TEST(SdlImageLoaderTest, SvgIsRasterisedFinerForDenseScreensAtTheSameDesignSize) {
    // 4 design pixels times 2.5 give 10 texture pixels. The colours meet between rows 4 and 5, so
    // rows 1 and 8 lie well inside the blue and the red half.
    SdlImageLoader loader(2.5f);
    LoadedImage image = loader.Load(kFixtures / "TwoTone.svg");
    EXPECT_EQ(image.texture->Width(), 10);
    EXPECT_EQ(image.texture->Height(), 10);
    EXPECT_FLOAT_EQ(image.pixelsPerDesignPixel, 2.5f);
    EXPECT_EQ(image.texture->GetPixel(5, 1), kBlue);
    EXPECT_EQ(image.texture->GetPixel(5, 8), kRed);

    ImageHeaderLoader sizes;
    LoadedImage measured = sizes.Load(kFixtures / "TwoTone.svg");
    EXPECT_EQ(measured.texture->Width(), 4) << "without a window the design size is read from the file";
    EXPECT_EQ(measured.texture->Height(), 4);
}

TEST(SdlImageLoaderTest, PngKeepsItsPixelsWhateverTheSvgScale) {
    Testing::TempFolder folder;
    // Top row red, bottom row blue, the top right half transparent.
    std::vector<Color32> pixels{kRed, kRed, {10, 20, 30, 128}, kBlue, kBlue, kBlue};
    std::string file = folder.File("Icon.png");
    // Write takes the top row first and returns an error text, empty on success. pixels[3], the
    // first of the second row, is therefore read back as (0, 0), and pixels[2] as (2, 1).
    ASSERT_EQ(PngCodec::Write(file, 3, 2, pixels), "");

    // A scale of 3 would make an SVG of this size 9x6; the PNG must stay 3x2 with one pixel per
    // design pixel.
    SdlImageLoader loader(3);
    LoadedImage image = loader.Load(file);
    ASSERT_EQ(image.texture->Width(), 3);
    ASSERT_EQ(image.texture->Height(), 2);
    EXPECT_EQ(image.pixelsPerDesignPixel, 1);
    EXPECT_EQ(image.texture->GetPixel(0, 0), kBlue);
    EXPECT_EQ(image.texture->GetPixel(0, 1), kRed);
    EXPECT_EQ(image.texture->GetPixel(2, 1), (Color32{10, 20, 30, 128}));
}

// One file has the PNG signature but no header after it, the other does not exist. Both must fail
// in Load itself, before any pixel is asked for, with the path in the message.
TEST(SdlImageLoaderTest, BrokenFilesAreLoadErrorsNamingThem) {
    Testing::TempFolder folder;
    std::ofstream(folder.File("Broken.png")) << "\x89PNG\r\n\x1a\n and then nothing";
    SdlImageLoader loader;
    for (const std::string& file : {folder.File("Broken.png"), folder.File("Missing.svg")}) {
        try {
            loader.Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const LoadError& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
}

TEST(SdlImageLoaderTest, LoadingMeasuresTheFileAndItsPixelsAreDecodedWhenFirstRead) {
    Testing::TempFolder folder;
    auto square = [](const char* colour) {
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\">") +
               "<rect width=\"2\" height=\"2\" fill=\"" + colour + "\"/></svg>";
    };
    std::string file = folder.File("Square.svg");
    std::ofstream(file) << square("#ff0000");
    SdlImageLoader loader;
    LoadedImage image = loader.Load(file);
    ASSERT_NE(image.texture->Source(), nullptr);
    // The new square has the same 2x2 size, so what was measured at loading still holds and only
    // the colour tells when the file was read. The temporary stream closes at the end of the
    // statement, which puts the bytes on disk before GetPixel.
    std::ofstream(file, std::ios::trunc) << square("#0000ff");
    EXPECT_EQ(image.texture->GetPixel(0, 0), kBlue) << "the file is read when the pixels are, not before";
}

TEST(SdlImageLoaderTest, RasterisedArtIsKeptForTheNextRunAndReadBackFromThere) {
    Testing::TempFolder folder;
    std::filesystem::path kept = folder.Path() / "raster-cache";
    std::filesystem::path art = kFixtures / "TwoTone.svg";
    {
        SdlImageLoader firstRun(1, kept);
        // GetPixel matters here: it forces the rasterising, without which there would be nothing
        // to keep.
        EXPECT_EQ(firstRun.Load(art).texture->GetPixel(1, 0), kBlue);
    }
    std::ifstream in(art, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cache finds a picture by the file's bytes and the size in pixels, so the art is read in
    // binary to get exactly the bytes the loader saw.
    RasterCache cache(kept, SdlImageLoader::Rasteriser());
    ASSERT_TRUE(std::filesystem::exists(cache.FileFor(bytes, 4, 4)));
    // Another picture in its place shows that the next run reads it instead of rasterising.
    cache.Write(bytes, 4, 4, std::vector<Color32>(16, kRed));
    SdlImageLoader nextRun(1, kept);
    EXPECT_EQ(nextRun.Load(art).texture->GetPixel(1, 0), kRed);
    // With no cache folder the planted red picture is out of reach and the art itself is drawn,
    // blue at the bottom.
    SdlImageLoader withoutCache;
    EXPECT_EQ(withoutCache.Load(art).texture->GetPixel(1, 0), kBlue);
}

}  // namespace
}  // namespace Engine
