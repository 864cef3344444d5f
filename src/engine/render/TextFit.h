#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// How a label may make its text fit its frame.
struct TextFitSettings {
    float fontSize = 40;
    /// The floor the font may shrink to before lines wrap; at or above `fontSize`: it keeps its size.
    float minFontSize = 0;
    /// Whether the text may wrap at spaces (never inside a word while a size is left that avoids it).
    bool wrap = true;
    bool bold = false;
};

/// A text as it is drawn: broken into lines ("\n"), at the size it is drawn at, and its extent.
struct FittedText {
    std::string text;
    float fontSize = 0;
    float width = 0;
    float height = 0;
    int lines = 0;
    /// A word longer than the frame at the floor size had to be broken.
    bool breaksInsideWord = false;
    /// Whether width and height are within the frame.
    bool fits = false;
};

/// Fits `text` into a frame of `width` by `height` logical pixels with the game's faces: first at the
/// designed size on its own lines, shrinking step by step to the floor; then, if it may wrap, wrapped
/// at spaces from the designed size down, the lines balanced so the last is not left with one word.
/// When nothing fits, the floor size wrapped as well as it can be (words broken only where one is
/// wider than the frame). Computed here, once, so every renderer draws the same lines and a headless
/// run measures what a player sees.
FittedText FitText(std::string_view text, float width, float height, const TextFitSettings& settings);

}  // namespace Engine
