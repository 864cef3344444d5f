#pragma once

namespace Engine {

class DrawList;

/// What a backend that shows pictures implements: draw one frame's list and show it. Runs without a
/// window have no renderer at all, so they spend nothing on drawing.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(const DrawList& list) = 0;
    /// Whether a frame has reached the screen; a renderer that holds frames back (its pictures still
    /// decoding) says so only once it has shown one.
    virtual bool HasShownAFrame() const { return true; }
};

}  // namespace Engine
