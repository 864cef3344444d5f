/*
 * Draws texts through SdlTextCache with the system's DejaVu fonts and compares the results as
 * pixels. A test makes a cache on the fixture's renderer, asks Get for an entry by text, size,
 * face, wrap width and alignment, and reads the entry's texture back with Coverage. Get gives null
 * when nothing can be drawn, so the tests check the pointer before comparing pixels. The textures
 * belong to the fixture's renderer, which therefore has to outlive the caches.
 */
#include "engine/backends/sdl/SdlTextCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/backends/sdl/FontLocator.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

std::filesystem::path SystemFont(const char* name) {
    return FontLocator::Find(name, FontLocator::DefaultFolders());
}

/// A software renderer drawing into a surface of its own, so no window or video driver is needed.
class SdlTextCacheTest : public ::testing::Test {
protected:
    SdlTextCacheTest()
        : _target(SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32)),
          _renderer(SDL_CreateSoftwareRenderer(_target)) {}
    // The renderer draws into the surface, so it goes first. Caches are locals of the tests and
    // are already gone by now.
    ~SdlTextCacheTest() override {
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_target);
    }

    // A test can swap one face for a file of its own and keep the other working.
    SdlTextCache MakeCache(const std::filesystem::path& regular = SystemFont("DejaVuSans.ttf"),
                           const std::filesystem::path& bold = SystemFont("DejaVuSans-Bold.ttf")) {
        return SdlTextCache(_renderer, regular, bold);
    }

    /// The alpha of each pixel of the entry's texture, drawn alone at the top left corner.
    std::vector<uint8_t> Coverage(const SdlTextCache::Entry& entry) {
        // Clearing to zero removes the text drawn before and leaves black beneath, so that
        // blending white over it gives a red value equal to the ink's alpha.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(_renderer);
        // The colour and alpha set on a texture stay with it, so both are put back to neutral
        // before it is measured.
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        SDL_Rect area{0, 0, entry.width, entry.height};
        SDL_RenderCopy(_renderer, entry.texture, nullptr, &area);
        std::vector<uint32_t> pixels(static_cast<size_t>(entry.width * entry.height));
        SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, pixels.data(), entry.width * 4);
        std::vector<uint8_t> red;  // white text: the red channel is its coverage
        // In RGBA32 red is the first byte in memory, which is the lowest byte of the number on a
        // little-endian machine.
        for (uint32_t pixel : pixels)
            red.push_back(static_cast<uint8_t>(pixel & 0xff));
        return red;
    }

    /// The leftmost column with ink in the rows from `top` down.
    int FirstInkedColumn(const SdlTextCache::Entry& entry, int top) {
        std::vector<uint8_t> coverage = Coverage(entry);
        for (int x = 0; x < entry.width; ++x)
            for (int y = top; y < entry.height; ++y)
                if (coverage[static_cast<size_t>(y * entry.width + x)] > 64)
                    return x;
        return -1;
    }

private:
    // Declared before the renderer because members are initialised in this order and the renderer
    // is created from it.
    SDL_Surface* _target;

protected:
    SDL_Renderer* _renderer;
};

struct Label {
    const char* text;
    int pixelSize;
    bool bold;
};

TEST_F(SdlTextCacheTest, TextsOfManySizesInTurnLookAsEachWouldAloneWithOneFontPerFaceAndSize) {
    // Faces and sizes alternate, so a setting left over from one text would spoil a later one. Six
    // texts need four fonts: bold 24 and regular 20 serve two each.
    const Label runs[] = {{"Terms of use", 24, true},
                          {"Welcome, officer", 20, false},
                          {"Read the terms", 20, false},
                          {"Пропустить 123", 40, false},
                          {"PLAY", 24, true},
                          {"Welcome, officer", 26, false}};
    SdlTextCache shared = MakeCache();
    // The pointers are kept while more texts are added, so an entry must not move when the cache
    // grows.
    std::vector<const SdlTextCache::Entry*> inTurn;
    for (const Label& run : runs)
        inTurn.push_back(shared.Get(run.text, run.pixelSize, run.bold, 0, 0, 1));
    EXPECT_EQ(shared.FontCount(), 4u) << "bold 24, regular 20, 40 and 26";
    EXPECT_EQ(shared.Count(), std::size(runs));

    for (size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(runs[i].text + std::string(" at ") + std::to_string(runs[i].pixelSize));
        // A new cache for each text, so nothing drawn earlier can affect what the shared one is
        // compared with.
        SdlTextCache alone = MakeCache();
        const SdlTextCache::Entry* expected =
            alone.Get(runs[i].text, runs[i].pixelSize, runs[i].bold, 0, 0, 1);
        ASSERT_NE(inTurn[i], nullptr);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(inTurn[i]->width, expected->width);
        EXPECT_EQ(inTurn[i]->height, expected->height);
        EXPECT_EQ(Coverage(*inTurn[i]), Coverage(*expected));
    }
    // Entries 1 and 5 are the same words at 20 and 26 pixels.
    EXPECT_LT(inTurn[1]->width, inTurn[5]->width) << "26 pixels is not drawn at 20";
}

TEST_F(SdlTextCacheTest, TheSameFontAlignsEachTextItsOwnWay) {
    SdlTextCache cache = MakeCache();
    const char* text = "A long first line of text\nshort";
    // A wrap width of 300 with alignment 2 for right and 0 for left. The text and size are equal,
    // so alignment has to be part of what tells entries apart, and it must not stick to the font
    // they share.
    const SdlTextCache::Entry* right = cache.Get(text, 20, false, 300, 2, 1);
    const SdlTextCache::Entry* left = cache.Get(text, 20, false, 300, 0, 1);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left, right);
    EXPECT_EQ(cache.FontCount(), 1u);
    // The lower half holds the short line: at the left edge when left-aligned, far from it when not.
    EXPECT_LE(FirstInkedColumn(*left, left->height / 2), 2);
    EXPECT_GT(FirstInkedColumn(*right, right->height / 2), right->width / 2);
}

TEST_F(SdlTextCacheTest, AFontThatCannotBeOpenedIsOneErrorLineNamingItAndTheOtherFaceStillDraws) {
    Testing::TempFolder folder;
    std::filesystem::path notAFont = folder.Path() / "NotAFont.ttf";
    std::ofstream(notAFont) << "these bytes are no font";
    std::filesystem::path huge = folder.Path() / "Huge.ttf";
    std::ofstream(huge).put('\0');
    // One byte over the limit, so the file is refused for its size and the log gives that reason
    // instead of a failure to open.
    std::filesystem::resize_file(huge, SdlTextCache::kMaxFontBytes + 1);  // sparse: nothing is written

    const struct {
        const char* what;
        std::filesystem::path file;
        const char* reason;
    } cases[] = {{"missing", folder.Path() / "Missing.ttf", "cannot be opened"},
                 {"not a font", notAFont, "cannot be opened"},
                 {"too large", huge, "MiB a font may have"}};
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Only the bold file is bad, so the regular face shows that one failure does not disable
        // the cache.
        SdlTextCache cache = MakeCache(SystemFont("DejaVuSans.ttf"), bad.file);
        // Created after the cache and still sees the error, because a font is opened at the first
        // Get that needs it.
        LogCapture log;
        EXPECT_EQ(cache.Get("Bold", 20, true, 0, 0, 1), nullptr);
        EXPECT_EQ(cache.Get("Bold", 30, true, 0, 0, 2), nullptr) << "another size does not try again";
        EXPECT_NE(cache.Get("Regular", 20, false, 0, 0, 2), nullptr);
        // One line for two failed requests: the failure is remembered for the face, whatever size
        // is asked for next. The check also guards the indexing below.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(bad.file.string()), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(bad.reason), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(SdlTextCacheTest, WrappedTextsAreWholeLinesHighAndInvalidBytesDrawAsTheReplacementCharacter) {
    SdlTextCache cache = MakeCache();
    const SdlTextCache::Entry* one = cache.Get("Пропустить", 24, false, 0, 0, 1);
    const SdlTextCache::Entry* three = cache.Get("Пропустить\nвсех\nсегодня", 24, false, 0, 0, 1);
    // Wrapping at the width of the first word leaves no room for a second beside it, so the breaks
    // fall where the explicit ones are and the two textures must match pixel for pixel.
    const SdlTextCache::Entry* wrapped = cache.Get("Пропустить всех сегодня", 24, false, one->width, 0, 1);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(three, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(three->height, 3 * one->height);
    EXPECT_EQ(three->width, one->width) << "the widest line is the block's";
    EXPECT_EQ(Coverage(*wrapped), Coverage(*three));
    std::vector<uint8_t> ink = Coverage(*one);
    EXPECT_GT(std::count_if(ink.begin(), ink.end(), [](uint8_t alpha) { return alpha > 128; }), 100);

    // The byte 0xff never occurs in valid UTF-8. The literal is split because a hex escape takes
    // as many digits as follow, and the b would be read as one of them.
    const SdlTextCache::Entry* invalid = cache.Get(
        "a\xff"
        "b",
        24, false, 0, 0, 1);
    const SdlTextCache::Entry* replaced = cache.Get(
        "a\uFFFD"
        "b",
        24, false, 0, 0, 1);
    ASSERT_NE(invalid, nullptr);
    ASSERT_NE(replaced, nullptr);
    // Coverage is a flat list of rows, so the widths have to agree before a comparison of the
    // pixels means anything.
    ASSERT_EQ(invalid->width, replaced->width);
    EXPECT_EQ(Coverage(*invalid), Coverage(*replaced));
}

TEST_F(SdlTextCacheTest, ATextOfNoInkIsNotDrawnAndAHugeOneIsRefused) {
    SdlTextCache cache = MakeCache();
    // A line break alone has no width, so there is no texture to make and null is the normal
    // answer, not an error.
    EXPECT_EQ(cache.Get("\n", 24, false, 0, 0, 1), nullptr);
    EXPECT_NE(cache.Get(" ", 24, false, 0, 0, 1), nullptr) << "a space still has its width";
    // Even at 10 pixels a letter this line would be 40000 pixels wide. Get answers with null, so
    // callers must expect it for long texts as well as empty ones.
    EXPECT_EQ(cache.Get(std::string(4000, 'W'), 24, false, 0, 0, 1), nullptr);
}

}  // namespace
}  // namespace Engine
