/*
 * Checks how a frame is compared with the one before it to find what needs drawing again. Compare
 * takes a draw list and the output size and remembers them for the next call; Changed then holds
 * command indices in the new frame, and Replaced holds indices in the previous one. Whole means
 * that no such match was made and everything has to be drawn.
 */
#include "engine/render/FrameChanges.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

using Indices = std::vector<uint32_t>;

/// A frame of flat squares in one pass, one a column, each at the height given.
const DrawList& Squares(DrawList& list, const std::vector<float>& heights) {
    // The same list is refilled for each frame, so a comparison cannot lean on the old list still
    // holding the old commands.
    list.Clear();
    list.BeginPass({}, {0, 0, 540, 960}, Color{0, 0, 0, 1});
    float x = 0;
    for (float y : heights) {
        list.AddQuad(nullptr, BlendMode::Alpha, {{{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}}},
                     {0, 0, 1, 1}, {1, 1, 1, 1}, {});
        // The step keeps the columns apart, so a square's place depends on its position in the
        // list. When the middle one goes, those after it shift left by 20 and count as changed
        // too.
        x += 20;
    }
    return list;
}

TEST(FrameChangesTest, CommandsAreMatchedInOrderAndWhatAppearedOrWentIsFoundAmongTheRest) {
    struct Case {
        const char* name;
        std::vector<float> next;
        Indices changed;
        Indices replaced;
    };
    // From a frame of squares at heights 0, 1, 2, 3, 4 (each at its own column).
    const Case cases[] = {
        {"the same frame", {0, 1, 2, 3, 4}, {}, {}},
        {"one moved", {0, 1, 7, 3, 4}, {2}, {2}},
        {"two moved", {9, 1, 2, 3, 8}, {0, 4}, {0, 4}},
        {"one went from the middle", {0, 1, 3, 4}, {2, 3}, {2, 3, 4}},
        {"the last went", {0, 1, 2, 3}, {}, {4}},
        {"one more at the end", {0, 1, 2, 3, 4, 5}, {5}, {}},
        {"every one moved", {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        DrawList list;
        FrameChanges changes;
        changes.Compare(Squares(list, {0, 1, 2, 3, 4}), 540, 960);
        EXPECT_TRUE(changes.Whole()) << "nothing was drawn before";
        changes.Compare(Squares(list, c.next), 540, 960);
        EXPECT_FALSE(changes.Whole()) << c.name;
        EXPECT_EQ(changes.Changed(), c.changed) << c.name;
        EXPECT_EQ(changes.Replaced(), c.replaced) << c.name;
        // A frame repeats only if both lists are empty: when the last square goes, nothing is new,
        // yet its old place must be redrawn.
        EXPECT_EQ(changes.Repeats(), c.changed.empty() && c.replaced.empty()) << c.name;
    }
}

TEST(FrameChangesTest, ACommandInsertedBeforeOthersLeavesThemMatched) {
    DrawList list;
    FrameChanges changes;
    std::shared_ptr<Texture> texture = Texture::Create(2, 2);
    // The label goes in as command 2, between the squares and the picture, which moves from index
    // 2 to 3 and must still be matched.
    auto frame = [&](bool withLabel) -> const DrawList& {
        Squares(list, {0, 1});
        if (withLabel)
            list.AddText({"HINT", {0, 0, 100, 40}, 24, {1, 1, 1, 1}, TextAlignment::Center, true}, {});
        list.AddQuad(texture.get(), BlendMode::Alpha, {{{0, 50}, {10, 50}, {10, 60}, {0, 60}}}, {0, 0, 1, 1},
                     {1, 1, 1, 1}, {});
        return list;
    };
    changes.Compare(frame(false), 540, 960);
    changes.Compare(frame(true), 540, 960);
    EXPECT_EQ(changes.Changed(), (Indices{2})) << "only the label is new";
    EXPECT_EQ(changes.Replaced(), Indices{});
    changes.Compare(frame(false), 540, 960);
    EXPECT_EQ(changes.Changed(), Indices{});
    EXPECT_EQ(changes.Replaced(), (Indices{2})) << "only the label went";
    // The command stays the same here, so the change can only be noticed through the texture
    // itself.
    texture->Apply();
    changes.Compare(frame(false), 540, 960);
    EXPECT_EQ(changes.Changed(), (Indices{2})) << "the picture's pixels changed";
}

TEST(FrameChangesTest, AnotherOutputSizeOtherPassesOrAForgottenPictureChangeTheWholeFrame) {
    DrawList list;
    FrameChanges changes;
    changes.Compare(Squares(list, {0, 1}), 540, 960);
    changes.Compare(Squares(list, {0, 1}), 1080, 1920);
    EXPECT_TRUE(changes.Whole()) << "another output size";
    Squares(list, {0, 1});
    // This pass draws nothing, yet one pass more is enough to give up matching.
    list.BeginPass({}, {0, 0, 540, 960}, std::nullopt);
    changes.Compare(list, 1080, 1920);
    EXPECT_TRUE(changes.Whole()) << "a pass more";
    changes.Compare(list, 1080, 1920);
    EXPECT_TRUE(changes.Repeats());
    changes.Forget();
    changes.Compare(list, 1080, 1920);
    EXPECT_TRUE(changes.Whole()) << "what was shown was lost";
    // A whole frame lists no single commands, so Whole has to be asked before an empty Changed is
    // taken to mean that nothing is new.
    EXPECT_TRUE(changes.Changed().empty());
}

}  // namespace
}  // namespace Engine
