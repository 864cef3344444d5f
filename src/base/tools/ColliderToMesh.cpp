/*
 * Before the first frame, scales the first path of the collider, writes it back and builds a mesh
 * from those same scaled points. Vertices and Triangulator read one list in one order, so the
 * triangle indices fit the vertices directly.
 */
#include "base/tools/ColliderToMesh.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "base/tools/Triangulator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace BaseModule::Tools {

using Engine::Vector2;
using Engine::Vector3;

void ColliderToMesh::OnStart() {
    pc2 = Owner().GetComponent<Engine::PolygonCollider2D>();
    if (!pc2)
        throw std::logic_error("ColliderToMesh needs a PolygonCollider2D on " + Owner().Path());
    auto* filter = Owner().GetComponent<Engine::MeshFilter>();
    if (!filter)
        throw std::logic_error("ColliderToMesh needs a MeshFilter on " + Owner().Path());

    std::vector<Vector2> points = pc2->Points();
    // Scaling is about the local origin: a corner at (10, 5) moves to (8, 4).
    for (Vector2& point : points)
        point = point * kShrink;
    pc2->SetPath(0, points);

    // Counts the points of every path, so n is not below points.size() and the loop stays in
    // range.
    size_t n = pc2->GetTotalPointCount();
    std::vector<Vector3> vertices(n);
    std::vector<Vector2> uv(n);
    for (size_t i = 0; i < points.size(); ++i) {
        vertices[i] = {points[i].x, points[i].y, kDepth};
        uv[i] = points[i];
    }

    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(Triangulator(points).Triangulate());
    mesh->SetUV(std::move(uv));
    filter->mesh = std::move(mesh);
}

}  // namespace BaseModule::Tools
