/*
 * Checks when SkipHidden may drop the commands of a pass that a later one paints over. Drawn
 * builds a pass of a small quad, a cover and another small quad, so the number of commands left
 * tells the outcome: one if the cover hid what came before it, three if nothing was dropped. The
 * clear colour is the second sign, as a cover that counts hands its colour to the clear.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawList.h"

namespace Engine {
namespace {

constexpr Rect kScreen{0, 0, 540, 960};
constexpr Color kInk{0.1f, 0.2f, 0.3f, 1};

/// A pass with one thing drawn, then a quad over the whole screen made by `cover`, then one more.
DrawList Drawn(const std::function<void(DrawList&)>& cover) {
    DrawList list;
    list.BeginPass({}, kScreen, Color{0, 0, 0, 1});
    list.AddQuad(nullptr, BlendMode::Alpha, {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, {0, 0, 1, 1}, kInk,
                 {});
    cover(list);
    list.AddQuad(nullptr, BlendMode::Alpha, {{{30, 30}, {40, 30}, {40, 40}, {30, 40}}}, {0, 0, 1, 1}, kInk,
                 {});
    return list;
}

// Builds the cover from raw triangles, so that a case can choose each corner's colour and the
// split. BeginTriangles has to come first, and the indices count from this command's own first
// vertex, not from the quad already in the list.
void CornersWithColours(DrawList& list, const Color (&colours)[4], std::array<int32_t, 6> indices) {
    list.BeginTriangles(nullptr, BlendMode::Alpha, {});
    const Vector2 corners[] = {{0, 0}, {540, 0}, {540, 960}, {0, 960}};
    for (int i = 0; i < 4; ++i)
        list.AddVertex({corners[i], {0, 0}, colours[i]});
    list.AddTriangle(indices[0], indices[1], indices[2]);
    list.AddTriangle(indices[3], indices[4], indices[5]);
}

TEST(DrawListHiddenTest, OnlyAQuadOfOneOpaqueColourOverTheWholeScreenHidesWhatIsBeforeIt) {
    DrawList covered = Drawn([](DrawList& list) {
        CornersWithColours(list, {kInk, kInk, kInk, kInk}, {0, 1, 2, 0, 2, 3});
    });
    covered.SkipHidden(kScreen);
    ASSERT_EQ(covered.Passes().size(), 1u);
    EXPECT_EQ(covered.Passes()[0].clearColor, kInk) << "the cover is the clear";
    EXPECT_EQ(covered.CommandsOf(covered.Passes()[0]).size(), 1u) << "only what comes after it";

    struct Case {
        const char* name;
        std::function<void(DrawList&)> cover;
    };
    // Opaque like the ink, so the difference in colour is all that rules this cover out.
    const Color shaded{0.5f, 0.5f, 0.5f, 1};
    const Case cases[] = {
        {"corners of two colours",
         [&](DrawList& list) {
             CornersWithColours(list, {kInk, kInk, shaded, kInk}, {0, 1, 2, 0, 2, 3});
         }},
        {"two triangles that leave a corner open",
         [](DrawList& list) {
             // These triangles share the right side and overlap, leaving open the triangle from
             // the left edge to the screen's centre.
             CornersWithColours(list, {kInk, kInk, kInk, kInk}, {0, 1, 2, 1, 2, 3});
         }},
        {"added light",
         [](DrawList& list) {
             // Additive blending keeps what lies beneath visible, even with an alpha of 1.
             list.AddQuad(nullptr, BlendMode::Additive, {{{0, 0}, {540, 0}, {540, 960}, {0, 960}}},
                          {0, 0, 1, 1}, kInk, {});
         }},
        {"inside a clip",
         [](DrawList& list) {
             // The quad spans the screen, but the clip lets only half of its 960 height through.
             list.PushClip({0, 0, 540, 480});
             list.AddQuad(nullptr, BlendMode::Alpha, {{{0, 0}, {540, 0}, {540, 960}, {0, 960}}}, {0, 0, 1, 1},
                          kInk, {});
             // Popped here so that the quad Drawn adds next is not clipped.
             list.PopClip();
         }},
    };
    for (const Case& c : cases) {
        DrawList list = Drawn(c.cover);
        list.SkipHidden(kScreen);
        EXPECT_EQ(list.CommandsOf(list.Passes()[0]).size(), 3u) << c.name;
        EXPECT_EQ(list.Passes()[0].clearColor, (Color{0, 0, 0, 1})) << c.name;
    }
}

}  // namespace
}  // namespace Engine
