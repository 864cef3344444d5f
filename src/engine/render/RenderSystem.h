#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/render/DrawList.h"

namespace Engine {

class Camera;
class Scene;
class ScreenRenderable;
class WorldRenderable;

/// Turns the scene into a frame's draw list, in a defined order:
///
///   1. one pass per enabled camera on an active object, by depth (equal depths in scene order);
///      in each, the world renderables the camera sees (culling mask, replacement tag) by render
///      order, equal orders in scene order (particle emitters come after everything else);
///   2. one user-interface pass over the whole logical screen: screen renderables (canvases) by
///      render order (equal orders in scene order), each drawing its own tree;
///   3. what an opaque flat quad over the whole screen hides (all drawn before it) is left out, and
///      the quad becomes its pass's clear colour.
///
/// What it draws is found in the scene's cached order, filtered again only when the tree changes;
/// orders and depths are fields, so the sorting is checked every frame (and costs nothing while
/// they stay sorted). Only window runs make one: headless runs draw nothing and spend nothing on it.
class RenderSystem {
public:
    explicit RenderSystem(Scene& scene) : _scene(scene) {}

    /// Walks the scene and returns this frame's list (valid until the next Build or scene change).
    const DrawList& Build();

private:
    void Refresh();

    Scene& _scene;
    DrawList _list;
    uint64_t _version = 0;
    // In scene order, as of _version; then sorted copies. Kept between frames so a frame allocates
    // nothing once the scene settles.
    std::vector<Camera*> _cameras;
    std::vector<const WorldRenderable*> _world;
    std::vector<const ScreenRenderable*> _screen;
    std::vector<Camera*> _sortedCameras;
    std::vector<const WorldRenderable*> _sortedWorld;
    std::vector<const ScreenRenderable*> _sortedScreen;
};

}  // namespace Engine
