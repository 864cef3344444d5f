/*
 * Checks textures as plain pixel arrays in memory, and the sprites that name a rectangle of one.
 * Block copies are followed with a texture whose colours hold their own coordinates, so a copied
 * pixel tells where it was read. Blocks that leave either texture must throw, and changed pixels
 * count for drawing only once Apply has raised the version.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/Sprite.h"

namespace Engine {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};

/// A texture whose every pixel encodes its own coordinates, so a copied block shows where it came from.
std::shared_ptr<Texture> CoordinateTexture(int width, int height) {
    // Coordinates are stored in 8 bits, so the sizes must not pass 256 or different pixels would
    // look alike.
    auto texture = Texture::Create(width, height, "coordinates");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
    return texture;
}

TEST(TextureTest, UnwrittenPixelsAreTransparentBlack) {
    auto texture = Texture::Create(3, 2);
    EXPECT_EQ(texture->GetPixel(2, 1), Color32{});
    EXPECT_EQ(texture->Pixels().size(), 6u);
}

TEST(TextureTest, NeedsAtLeastOnePixel) {
    EXPECT_THROW(Texture(0, 5), std::invalid_argument);
    EXPECT_THROW(Texture(5, -1), std::invalid_argument);
}

TEST(TextureTest, PhotoCopyTakesTheSpriteBlockIntoANewTexture) {
    // The passport photo: a new texture of the sprite's size, filled from its rectangle in the source.
    auto sheet = CoordinateTexture(16, 8);
    // The block starts at (4, 2), so photo pixel (0, 0) must hold 4, 2 and the last one, (4, 2),
    // must hold 8, 4.
    Sprite sprite(sheet, Rect{4, 2, 5, 3});
    Rect block = sprite.TextureRect();
    auto photo = Texture::Create(static_cast<int>(block.width), static_cast<int>(block.height));
    photo->CopyPixels(*sheet, static_cast<int>(block.x), static_cast<int>(block.y), photo->Width(),
                      photo->Height());

    ASSERT_EQ(photo->Width(), 5);
    ASSERT_EQ(photo->Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(photo->GetPixel(x, y),
                      (Color32{static_cast<uint8_t>(4 + x), static_cast<uint8_t>(2 + y), 7, 255}))
                << "at " << x << ", " << y;
}

TEST(TextureTest, CopyPixelsPlacesTheBlockAtTheDestination) {
    auto source = CoordinateTexture(4, 4);
    auto target = Texture::Create(6, 6);
    // The arguments are the source corner, the size, then the destination corner. Source (1, 1)
    // goes to (3, 4) and (2, 2) to (4, 5), in the target's last row.
    target->CopyPixels(*source, 1, 1, 2, 2, 3, 4);
    EXPECT_EQ(target->GetPixel(3, 4), (Color32{1, 1, 7, 255}));
    EXPECT_EQ(target->GetPixel(4, 5), (Color32{2, 2, 7, 255}));
    EXPECT_EQ(target->GetPixel(2, 4), Color32{});
}

TEST(TextureTest, CopyWithinOneTextureReadsBeforeWriting) {
    auto texture = CoordinateTexture(4, 1);
    // The ranges overlap: pixels 0 to 2 move to 1 to 3. Copying one by one from the left would
    // spread pixel 0 over the whole row, and pixel 3 would hold 0 instead of 2.
    texture->CopyPixels(*texture, 0, 0, 3, 1, 1, 0);
    EXPECT_EQ(texture->GetPixel(1, 0), (Color32{0, 0, 7, 255}));
    EXPECT_EQ(texture->GetPixel(3, 0), (Color32{2, 0, 7, 255}));
}

TEST(TextureTest, BlocksOutsideTheTextureAreRefused) {
    auto source = Texture::Create(4, 4);
    auto target = Texture::Create(2, 2);
    struct Case {
        int srcX, srcY, width, height, destX, destY;
    };
    // In turn: past the source's right edge (3 + 2 > 4), a negative row, wider than the target,
    // starting outside the target, and past its top (1 + 2 > 2).
    for (Case c : {Case{3, 0, 2, 1, 0, 0}, Case{0, -1, 1, 1, 0, 0}, Case{0, 0, 3, 1, 0, 0},
                   Case{0, 0, 1, 1, 2, 0}, Case{0, 0, 2, 2, 0, 1}})
        EXPECT_THROW(target->CopyPixels(*source, c.srcX, c.srcY, c.width, c.height, c.destX, c.destY),
                     std::out_of_range)
            << c.srcX << "," << c.srcY << " " << c.width << "x" << c.height << " to " << c.destX << ","
            << c.destY;
}

TEST(TextureTest, SetPixelsWantsOnePixelPerBlockPixel) {
    auto texture = Texture::Create(4, 4);
    std::vector<Color32> three(3, kRed);
    EXPECT_THROW(texture->SetPixels(0, 0, 2, 2, three), std::invalid_argument);
    std::vector<Color32> four = {kRed, kRed, kBlue, kBlue};
    // Pixels are given row by row from y = 1, so the two reds fill row 1 and the two blues row 2.
    texture->SetPixels(1, 1, 2, 2, four);
    EXPECT_EQ(texture->GetPixels(1, 1, 2, 2), four);
    EXPECT_EQ(texture->GetPixel(1, 2), kBlue);  // the second row lies above the first
}

TEST(TextureTest, ApplyRaisesTheVersionBackendsUploadBy) {
    auto texture = Texture::Create(2, 2);
    uint64_t first = texture->Version();
    texture->SetPixel(0, 0, kRed);
    EXPECT_EQ(texture->Version(), first) << "a change reaches the screen only after Apply";
    texture->Apply();
    EXPECT_GT(texture->Version(), first);
}

TEST(TextureTest, EveryTextureHasItsOwnUid) {
    auto a = Texture::Create(1, 1);
    auto b = Texture::Create(1, 1);
    EXPECT_NE(a->Uid(), b->Uid());
}

TEST(SpriteTest, WorldSizeAndTextureCoordinatesFollowTheRectangle) {
    auto texture = Texture::Create(200, 100);
    // The last argument is pixels per world unit: 100 by 50 pixels at 50 make 2 by 1 units.
    // Texture coordinates divide by the texture's size, as in 50 / 200 = 0.25.
    Sprite sprite(texture, Rect{50, 25, 100, 50}, {0, 1}, 50);
    EXPECT_EQ(sprite.WorldSize(), (Vector2{2, 1}));
    EXPECT_EQ(sprite.UvRect(), (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    // The rectangle would end at 150 + 100 = 250 in a texture 200 wide. Below, zero pixels per
    // unit is refused, as the world size divides by it.
    EXPECT_THROW(Sprite(texture, Rect{150, 0, 100, 10}), std::invalid_argument);
    EXPECT_THROW(Sprite(texture, Rect{0, 0, 10, 10}, {0.5f, 0.5f}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
