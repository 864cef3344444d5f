#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

/// Triangles in an object's local space: vertices, three vertex indices per triangle and, for
/// textured drawing, one texture coordinate per vertex. Set the vertices first: the triangles are
/// checked against them.
class Mesh {
public:
    static constexpr std::string_view AssetKind = "Mesh";

    explicit Mesh(std::string name = "Mesh") : _name(std::move(name)) {}
    /// A square of side 1 centred on the origin, its texture coordinates covering the whole texture.
    static std::shared_ptr<Mesh> Quad();

    const std::string& Name() const { return _name; }

    /// Replaces the vertices and drops triangles and texture coordinates that no longer fit.
    void SetVertices(std::vector<Vector3> vertices);
    /// Throws std::invalid_argument unless the count is a multiple of three and every index names a vertex.
    void SetTriangles(std::vector<int32_t> triangles);
    /// One per vertex; throws std::invalid_argument for another count.
    void SetUV(std::vector<Vector2> uv);

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<int32_t>& Triangles() const { return _triangles; }
    /// Empty, or one per vertex.
    const std::vector<Vector2>& UV() const { return _uv; }

private:
    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<int32_t> _triangles;
    std::vector<Vector2> _uv;
};

}  // namespace Engine
