/*
 * Stores a mesh's arrays and keeps them in step: triangle indices name existing vertices, and
 * texture coordinates are absent or one per vertex. The setters for triangles and coordinates
 * check against the current vertices before storing, so a call that throws leaves the mesh
 * unchanged.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Engine {

std::shared_ptr<Mesh> Mesh::Quad() {
    auto quad = std::make_shared<Mesh>("Quad");
    quad->SetVertices({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    // Both triangles share the diagonal from corner 0 to corner 2 and run clockwise with y up.
    quad->SetTriangles({0, 2, 1, 0, 3, 2});
    quad->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return quad;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    _vertices = std::move(vertices);
    // One index out of range drops the whole list: going from 4 vertices to 3 clears triangles
    // that use index 3, but keeps {0, 1, 2}.
    for (int32_t index : _triangles) {
        if (index >= static_cast<int32_t>(_vertices.size())) {
            _triangles.clear();
            break;
        }
    }
    if (_uv.size() != _vertices.size())
        _uv.clear();
}

void Mesh::SetTriangles(std::vector<int32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("Mesh '" + _name + "': " + std::to_string(triangles.size()) +
                                    " triangle indices is not a multiple of three");
    for (int32_t index : triangles)
        if (index < 0 || index >= static_cast<int32_t>(_vertices.size()))
            throw std::invalid_argument("Mesh '" + _name + "': triangle index " + std::to_string(index) +
                                        " is outside the " + std::to_string(_vertices.size()) + " vertices");
    _triangles = std::move(triangles);
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!uv.empty() && uv.size() != _vertices.size())
        throw std::invalid_argument("Mesh '" + _name + "': " + std::to_string(uv.size()) +
                                    " texture coordinates for " + std::to_string(_vertices.size()) +
                                    " vertices");
    _uv = std::move(uv);
}

}  // namespace Engine
