/*
 * Checks the test for whether a frame would draw exactly what the last one did. A small frame
 * description is filled into a reused draw list and handed to the check with an output size; the
 * check compares it with the frame it was given before and remembers the new one. The order of
 * calls therefore matters: an answer depends on the call before it.
 */
#include "engine/render/RepeatedFrameCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

/// What one frame draws: a tinted picture and a label. The list borrows the label's characters, so
/// a frame outlives the checks of its list.
struct Frame {
    std::string label = "PLAY";
    Color tint{1, 1, 1, 1};
    float left = 0;
    bool clears = true;

    // Clears the list first, so one list can serve many frames. The text command refers to this
    // frame's label, so the frame must stay alive while the list is read.
    const DrawList& Fill(DrawList& list, const Texture& texture) const {
        list.Clear();
        list.BeginPass({}, {0, 0, 540, 960}, clears ? std::optional<Color>(Color{0, 0, 0, 1}) : std::nullopt);
        list.AddQuad(&texture, BlendMode::Alpha, {{{left, 0}, {100, 0}, {100, 100}, {left, 100}}},
                     {0, 0, 1, 1}, tint, {});
        list.AddText({label, {0, 0, 200, 50}, 24, {1, 1, 1, 1}, TextAlignment::Center, true}, {});
        return list;
    }
};

TEST(RepeatedFrameCheckTest, OnlyAFrameThatDrawsTheSameAgainAtTheSameSizeRepeats) {
    std::shared_ptr<Texture> texture = Texture::Create(4, 4);
    DrawList list;
    RepeatedFrameCheck check;
    const Frame usual;
    EXPECT_FALSE(check.Repeats(usual.Fill(list, *texture), 540, 960)) << "nothing is on the screen yet";
    EXPECT_TRUE(check.Repeats(usual.Fill(list, *texture), 540, 960));

    struct Case {
        const char* name;
        std::function<void(Frame&)> change;
    };
    const Case cases[] = {
        {"another text", [](Frame& f) { f.label = "ИГРАТЬ"; }},
        {"another tint", [](Frame& f) { f.tint.a = 0.5f; }},
        {"a moved corner", [](Frame& f) { f.left = 1; }},
        {"no clear", [](Frame& f) { f.clears = false; }},
    };
    for (const Case& c : cases) {
        Frame changed;
        c.change(changed);
        EXPECT_FALSE(check.Repeats(changed.Fill(list, *texture), 540, 960)) << c.name;
        EXPECT_TRUE(check.Repeats(changed.Fill(list, *texture), 540, 960)) << c.name << ", the second time";
        // Makes the usual frame the remembered one again, so the next case differs from it in a
        // single thing. The answer itself does not matter.
        check.Repeats(usual.Fill(list, *texture), 540, 960);
    }

    usual.Fill(list, *texture);
    EXPECT_FALSE(check.Repeats(list, 1080, 1920)) << "another output size";
    texture->Apply();
    EXPECT_FALSE(check.Repeats(list, 1080, 1920)) << "the texture's pixels changed";
    std::shared_ptr<Texture> other = Texture::Create(4, 4);
    EXPECT_FALSE(check.Repeats(usual.Fill(list, *other), 1080, 1920)) << "another texture";
    check.Forget();
    // The same list was checked just above and would count as a repeat if the check had not been
    // told to forget.
    EXPECT_FALSE(check.Repeats(list, 1080, 1920)) << "what the window showed was lost";
}

TEST(RepeatedFrameCheckTest, ATextIsComparedByItsCharactersNotByWhereTheyAre) {
    std::shared_ptr<Texture> texture = Texture::Create(4, 4);
    DrawList list;
    RepeatedFrameCheck check;
    Frame frame{"DAY 1"};
    check.Repeats(frame.Fill(list, *texture), 540, 960);
    // The list is not filled again: it still refers to the same bytes, now "DAY 2". Comparing only
    // address and length would wrongly report a repeat.
    frame.label[4] = '2';  // the same string, changed in place
    EXPECT_FALSE(check.Repeats(list, 540, 960));
}

}  // namespace
}  // namespace Engine
