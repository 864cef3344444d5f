#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Component.h"

namespace BaseModule::Tools {

/// Draws the outline of the 2D polygon collider on its own object as a flat, filled mesh. Before its
/// first frame it shrinks the collider's outline to 80 % (towards the collider's local origin; the
/// collider itself is smaller from then on) and gives the object's mesh filter a new mesh of it: the
/// corners at depth -0.2, their x and y as texture coordinates, triangles from a Triangulator.
///
/// Only the first path is drawn: with more paths the mesh has one vertex per point of every path, the
/// ones past the first path left at the origin. Without a collider or a mesh filter on the object it
/// throws std::logic_error, a fault in the scene.
class ColliderToMesh : public Engine::Component {
    ENGINE_COMPONENT(ColliderToMesh)
public:
    static constexpr float kShrink = 0.8f;
    static constexpr float kDepth = -0.2f;

    /// The collider drawn, found before the first frame.
    Engine::Ref<Engine::PolygonCollider2D> pc2;

protected:
    void OnStart() override;
};

}  // namespace BaseModule::Tools
