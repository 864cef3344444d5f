#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class Canvas;
class Drawable;
class GameObject;
class ParticleEmitter;
class Scene;
class ViewProjection;

/// Turns the scene into a frame's draw list, in a defined order:
///
///   1. one pass per enabled camera on an active object, by depth (equal depths in scene order);
///      in each, the drawables the camera sees (culling mask, replacement tag) by sorting order,
///      equal orders in scene order; then, for cameras that see layer 0 and draw no replacement
///      look, the live particles of every particle emitter as squares of their colour and size,
///      turned by their rotation, emitters in scene order;
///   2. one user-interface pass over the whole logical screen: canvases by sorting order (equal
///      orders in scene order), each tree in tree order.
///
/// Only window runs make one: headless runs draw nothing and spend nothing on drawing.
class RenderSystem {
public:
    explicit RenderSystem(Scene& scene) : _scene(scene) {}

    /// Walks the scene and returns this frame's list (valid until the next Build or scene change).
    const DrawList& Build();

private:
    void Collect(GameObject& object, bool insideCanvas);
    void DrawParticles(const ViewProjection& view);

    Scene& _scene;
    DrawList _list;
    // Kept between frames so a frame allocates nothing once the scene settles.
    std::vector<Camera*> _cameras;
    std::vector<Drawable*> _drawables;
    std::vector<Canvas*> _canvases;
    std::vector<ParticleEmitter*> _emitters;
};

}  // namespace Engine
