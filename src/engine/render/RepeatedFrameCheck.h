#pragma once

#include "engine/render/FrameChanges.h"

namespace Engine {

class DrawList;

/// Tells whether a frame would draw exactly what the frame before it drew, so a window can go on
/// showing that one instead of drawing and presenting it again: a screen waiting for the player
/// then costs the machine next to nothing. Everything a picture depends on is compared (see
/// FrameChanges).
class RepeatedFrameCheck {
public:
    /// Whether `list`, drawn at this output size, draws what the last list given drew; remembers it
    /// either way. Steady frames allocate nothing.
    bool Repeats(const DrawList& list, int outputWidth, int outputHeight);
    /// The next frame is drawn whatever it holds: what the window showed was lost, or must be read.
    void Forget() { _changes.Forget(); }

private:
    FrameChanges _changes;
};

}  // namespace Engine
