#pragma once

#include <cstdint>

namespace Engine {

class DrawList;
class Material;
class ViewProjection;
struct DrawLook;

/// Anything the cameras draw into the world. The render system draws every enabled component on an
/// active object that implements this, whatever its type.
class WorldRenderable {
public:
    /// Drawn lower first; equal orders in scene order.
    virtual int64_t RenderOrder() const = 0;
    /// Matched against each camera's culling mask (0 to 31).
    virtual int32_t RenderLayer() const = 0;
    /// Matched against a camera's replacement look; may be none.
    virtual const Material* RenderMaterial() const = 0;
    /// Adds the drawing for one camera: positions through `view`, drawn with `look`.
    virtual void Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const = 0;

protected:
    ~WorldRenderable() = default;
};

}  // namespace Engine
