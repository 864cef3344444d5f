#pragma once

#include <string>

namespace Engine {

class DrawList;

/// Tells whether a frame would draw exactly what the frame before it drew, so a window can go on
/// showing that one instead of drawing and presenting it again: a screen waiting for the player
/// then costs the machine next to nothing. Everything a picture depends on is compared: the passes,
/// the visible commands with their vertices, the textures' identities and versions, the texts and
/// the output size.
class RepeatedFrameCheck {
public:
    /// Whether `list`, drawn at this output size, draws what the last list given drew; remembers it
    /// either way. Steady frames allocate nothing.
    bool Repeats(const DrawList& list, int outputWidth, int outputHeight);
    /// The next frame is drawn whatever it holds: what the window showed was lost, or must be read.
    void Forget() { _known = false; }

private:
    std::string _last;
    std::string _next;
    bool _known = false;
};

}  // namespace Engine
