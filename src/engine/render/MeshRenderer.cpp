/*
 * Projects the mesh of the object's MeshFilter to the screen and appends it to the draw list as
 * one run of triangles. Draw() and WorldBounds() look the filter up on each call and place
 * vertices through the same WorldPlacement(), so the box encloses what is drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void MeshRenderer::Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const {
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
    if (!mesh || mesh->Triangles().empty())
        return;

    const Texture* own = material ? material->MainTexture() : nullptr;
    Color tint = TintFor(look);
    Placement placement = WorldPlacement();
    const std::vector<Vector3>& vertices = mesh->Vertices();
    const std::vector<Vector2>& uv = mesh->UV();

    // The mesh's indices are passed on unchanged, so its vertices must all be added in mesh order,
    // even those no triangle uses.
    list.BeginTriangles(TextureFor(look, own), BlendFor(look), Id());
    for (size_t i = 0; i < vertices.size(); ++i)
        list.AddVertex(
            {view.WorldToScreen(placement.ToWorld(vertices[i])), uv.empty() ? Vector2{} : uv[i], tint});
    const std::vector<int32_t>& triangles = mesh->Triangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        list.AddTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = Owner().GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->mesh.get() : nullptr;
    if (!mesh || mesh->Vertices().empty())
        return Drawable::WorldBounds();
    Placement placement = WorldPlacement();
    // Starting from a real vertex keeps points outside the mesh, such as the object's position,
    // from stretching the box.
    Bounds bounds = Bounds::At(placement.ToWorld(mesh->Vertices().front()));
    for (Vector3 vertex : mesh->Vertices())
        bounds.Encapsulate(placement.ToWorld(vertex));
    return bounds;
}

}  // namespace Engine
