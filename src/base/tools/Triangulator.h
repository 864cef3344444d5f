#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math/Vector2.h"

namespace BaseModule::Tools {

/// Ear-clipping triangulation of one simple polygon, its corners in order (the closing edge from the
/// last back to the first is implied), in single precision.
///
/// | input                              | Triangulate gives                                        |
/// |------------------------------------|----------------------------------------------------------|
/// | fewer than three points            | nothing                                                  |
/// | a simple polygon, either winding   | n - 2 triangles, each clockwise, the last ear found first |
/// | crossing edges, all corners in line| the ears found before the tries ran out, in the order found|
/// |                                    | and not reversed (so counter-clockwise)                  |
class Triangulator {
public:
    explicit Triangulator(std::span<const Engine::Vector2> points) : m_points(points.begin(), points.end()) {}

    /// Indices into the points, three per triangle.
    std::vector<int32_t> Triangulate() const;

private:
    /// Signed area by the shoelace formula; positive when the corners run counter-clockwise.
    float Area() const;
    /// Whether corner V[v], between V[u] and V[w], is an ear of the n corners left in V.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    /// Whether P lies inside triangle A, B, C or on its edges.
    static bool InsideTriangle(Engine::Vector2 A, Engine::Vector2 B, Engine::Vector2 C, Engine::Vector2 P);

    std::vector<Engine::Vector2> m_points;
};

}  // namespace BaseModule::Tools
