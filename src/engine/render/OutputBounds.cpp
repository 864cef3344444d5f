/*
 * Computes rectangles in output pixels: the padded box around a run's transformed vertices, and
 * the overlap of two boxes.
 */
#include "engine/render/OutputBounds.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Engine {

Rect TrianglesBounds(const DrawList& list, const DrawCommand& command, const ScreenFit& fit) {
    std::span<const DrawVertex> vertices = list.VerticesOf(command);
    if (vertices.empty() || command.indexCount == 0)
        return {};
    Vector2 at = fit.ToOutput(vertices[0].position);
    float left = at.x, right = at.x, top = at.y, bottom = at.y;
    for (const DrawVertex& v : vertices) {
        at = fit.ToOutput(v.position);
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        top = std::min(top, at.y);
        bottom = std::max(bottom, at.y);
    }
    // Edges at 10.2 and 19.5 become 9 and 21, a width of 12. The width is taken from the already
    // widened left edge.
    left = std::floor(left) - 1;
    top = std::floor(top) - 1;
    return {left, top, std::ceil(right) + 1 - left, std::ceil(bottom) + 1 - top};
}

Rect Intersection(const Rect& a, const Rect& b) {
    float left = std::max(a.x, b.x);
    float top = std::max(a.y, b.y);
    float right = std::min(a.XMax(), b.XMax());
    float bottom = std::min(a.YMax(), b.YMax());
    // Rectangles that merely share an edge count as apart, and a negative width or height is never
    // returned.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace Engine
