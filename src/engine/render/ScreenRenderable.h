#pragma once

#include <cstdint>

namespace Engine {

class DrawList;

/// Anything drawn in the user-interface pass, over every camera, in logical screen pixels. The render
/// system draws every enabled one on an active object that is not inside the tree of another.
class ScreenRenderable {
public:
    /// Drawn lower first; equal orders in scene order.
    virtual int64_t RenderOrder() const = 0;
    /// Adds the drawing of its whole tree to the list's current pass.
    virtual void Draw(DrawList& list) const = 0;

protected:
    ~ScreenRenderable() = default;
};

}  // namespace Engine
