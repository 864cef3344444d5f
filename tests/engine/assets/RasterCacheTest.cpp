/*
 * Drives RasterCache against a temporary folder: a picture written under a source text, a size and
 * a version string must come back unchanged, and a request that differs in one of these must be a
 * miss. The damage cases find the kept file through FileFor, alter it on disk and read again, so
 * the verdict depends on what the file holds. The budget case sets file times by hand to fix which
 * picture is oldest, and the last case makes the folder impossible to create and counts the
 * warnings.
 */
#include "engine/assets/RasterCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

constexpr std::string_view kArt = "<svg width='4' height='2'/>";

// Numbers the pixels in their second member, so a picture read back shifted or in another order
// does not compare equal. The index would wrap after 256 pixels, which the largest picture here,
// 16x16, just fits.
std::vector<Color32> Picture(int width, int height, uint8_t shade) {
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color32{shade, static_cast<uint8_t>(i), 7, 255};
    return pixels;
}

TEST(RasterCacheTest, APictureComesBackOnlyForTheSameSourceAndSize) {
    Testing::TempFolder folder;
    RasterCache cache(folder.Path() / "raster", "Drawer 1");
    std::vector<Color32> picture = Picture(4, 2, 200);
    std::vector<Color32> read(8);
    EXPECT_FALSE(cache.Read(kArt, 4, 2, read)) << "nothing kept yet";
    cache.Write(kArt, 4, 2, picture);

    // A second cache over the same folder plays the later run, so a hit here cannot come from
    // state held in the first object.
    RasterCache nextRun(folder.Path() / "raster", "Drawer 1");
    ASSERT_TRUE(nextRun.Read(kArt, 4, 2, read));
    EXPECT_EQ(read, picture);
    std::vector<Color32> other(6);
    EXPECT_FALSE(nextRun.Read(kArt, 3, 2, other)) << "another size";
    EXPECT_FALSE(nextRun.Read("<svg width='4' height='2'></svg>", 4, 2, read)) << "a changed file";
    EXPECT_FALSE(nextRun.Read(kArt, 4, 2, other)) << "a buffer of the wrong size";
    EXPECT_FALSE(RasterCache(folder.Path() / "raster", "Drawer 2").Read(kArt, 4, 2, read))
        << "another version of the rasteriser";
}

TEST(RasterCacheTest, AnUnsoundKeptPictureIsDeletedAndNeverUsed) {
    struct Case {
        const char* name;
        std::function<void(std::fstream&)> damage;
    };
    const Case cases[] = {
        {"a pixel changed",
         [](std::fstream& file) {
             file.seekp(-3, std::ios::end);
             file.put('\x55');
         }},
        {"another size in the header",
         [](std::fstream& file) {
             file.seekp(8);
             file.put('\x02');
         }},
    };
    for (const Case& c : cases) {
        Testing::TempFolder folder;
        RasterCache cache(folder.Path(), "Drawer 1");
        cache.Write(kArt, 4, 2, Picture(4, 2, 9));
        std::filesystem::path kept = cache.FileFor(kArt, 4, 2);
        {
            // Opening with both in and out keeps the existing bytes, and leaving the block closes
            // the stream, so the damage has reached the file before Read opens it.
            std::fstream file(kept, std::ios::in | std::ios::out | std::ios::binary);
            c.damage(file);
        }
        std::vector<Color32> read(8);
        EXPECT_FALSE(cache.Read(kArt, 4, 2, read)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(kept)) << c.name;
    }

    Testing::TempFolder folder;
    RasterCache cache(folder.Path(), "Drawer 1");
    cache.Write(kArt, 4, 2, Picture(4, 2, 9));
    // Twenty bytes cannot even hold the 8 pixels, which take 32 at 4 bytes each, so the picture is
    // incomplete.
    std::filesystem::resize_file(cache.FileFor(kArt, 4, 2), 20);
    std::vector<Color32> read(8);
    EXPECT_FALSE(cache.Read(kArt, 4, 2, read)) << "cut short";

    // A file under a picture's name without the cache's header is someone else's: not used, kept.
    cache.Write(kArt, 4, 2, Picture(4, 2, 9));
    {
        std::fstream file(cache.FileFor(kArt, 4, 2), std::ios::in | std::ios::out | std::ios::binary);
        file.put('X');
    }
    EXPECT_FALSE(cache.Read(kArt, 4, 2, read)) << "another magic";
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(kArt, 4, 2))) << "another magic";
}

TEST(RasterCacheTest, TheFolderStaysWithinItsBudgetByDroppingTheOldestPictures) {
    Testing::TempFolder folder;
    // Room for two 8x8 pictures (256 bytes and a header each), not three.
    RasterCache cache(folder.Path(), "Drawer 1", 700);
    const std::string sources[] = {"first", "second", "third"};
    // The loop variable must stay a reference: its address minus the start of the array is the
    // index, which dates the files 3, 2 and 1 hours back.
    for (const std::string& source : sources) {
        // The third write is the one that trims: three pictures need 768 bytes before headers,
        // over 700, and dropping one leaves 512 plus two headers.
        cache.Write(source, 8, 8, Picture(8, 8, 1));
        // Distinct write times, whatever the file system's clock resolution.
        std::filesystem::last_write_time(
            cache.FileFor(source, 8, 8),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(3 - (&source - sources)));
    }
    std::vector<Color32> read(64);
    EXPECT_FALSE(cache.Read("first", 8, 8, read)) << "the oldest went";
    EXPECT_TRUE(cache.Read("second", 8, 8, read));
    EXPECT_TRUE(cache.Read("third", 8, 8, read));
    cache.Write("huge", 16, 16, Picture(16, 16, 1));
    EXPECT_FALSE(std::filesystem::exists(cache.FileFor("huge", 16, 16))) << "larger than the whole budget";
    EXPECT_TRUE(cache.Read("third", 8, 8, read)) << "and nothing made room for it";
}

TEST(RasterCacheTest, AFolderThatCannotBeWrittenIsToldOnceAndTheArtIsSimplyNotKept) {
    Testing::TempFolder folder;
    // The temporary stream closes at the end of this statement and leaves a regular file, so no
    // folder can be made beneath it.
    std::ofstream(folder.Path() / "taken") << "a file where the folder should be";
    RasterCache cache(folder.Path() / "taken" / "raster", "Drawer 1");
    LogCapture log;
    cache.Write(kArt, 4, 2, Picture(4, 2, 9));
    cache.Write("<svg/>", 4, 2, Picture(4, 2, 9));
    std::vector<Color32> read(8);
    EXPECT_FALSE(cache.Read(kArt, 4, 2, read));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text.rfind("Rasterised art is not kept between runs: cannot make ", 0), 0u)
        << log.Lines()[0].text;
}

}  // namespace
}  // namespace Engine
