/*
 * Cuts a polygon into triangles by ear clipping. Triangulate orders the corners by the sign of
 * Area, then walks round the shrinking list V; Snip accepts a corner only if it turns left and
 * InsideTriangle finds no other remaining corner in its triangle. The output refers to the
 * original point indices, not to positions in V.
 */
#include "base/tools/Triangulator.h"

#include <algorithm>
#include <limits>

namespace BaseModule::Tools {

using Engine::Vector2;

std::vector<int32_t> Triangulator::Triangulate() const {
    std::vector<int32_t> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3)
        return indices;

    // V lists the corners counter-clockwise whichever way the points run.
    std::vector<int> V(static_cast<size_t>(n));
    const bool counterClockwise = Area() > 0;
    for (int i = 0; i < n; ++i)
        V[static_cast<size_t>(i)] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    int count = 2 * nv;  // tries left: none left means the polygon is not simple
    // Starting at the last position makes a square try u = 3, v = 0, w = 1 first. It cuts 3, 0, 1,
    // then 1, 2, 3, and the final reversal gives 3, 2, 1, 1, 0, 3.
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0)
            return indices;

        int u = v;
        if (u >= nv)
            u = 0;
        v = u + 1;
        if (v >= nv)
            v = 0;
        int w = v + 1;
        if (w >= nv)
            w = 0;

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<size_t>(u)]);
            indices.push_back(V[static_cast<size_t>(v)]);
            indices.push_back(V[static_cast<size_t>(w)]);
            // Once v is erased, its position holds the old w, or is past the end and wraps to 0,
            // so the next try starts from there.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }

    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float A = 0.0f;
    // p trails q and starts at the last corner, which brings in the closing edge.
    for (int p = n - 1, q = 0; q < n; p = q++) {
        Vector2 pval = m_points[static_cast<size_t>(p)];
        Vector2 qval = m_points[static_cast<size_t>(q)];
        A += pval.x * qval.y - qval.x * pval.y;
    }
    return A * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    Vector2 A = m_points[static_cast<size_t>(V[static_cast<size_t>(u)])];
    Vector2 B = m_points[static_cast<size_t>(V[static_cast<size_t>(v)])];
    Vector2 C = m_points[static_cast<size_t>(V[static_cast<size_t>(w)])];
    // Not a strict left turn: the smallest positive float, not the machine epsilon, is the bar.
    if (((B.x - A.x) * (C.y - A.y)) - ((B.y - A.y) * (C.x - A.x)) < std::numeric_limits<float>::denorm_min())
        return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w)
            continue;
        if (InsideTriangle(A, B, C, m_points[static_cast<size_t>(V[static_cast<size_t>(p)])]))
            return false;
    }
    return true;
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    // Each cross product tests one edge and is not negative when P is on its left. This needs A,
    // B, C counter-clockwise, which Snip has checked beforehand.
    float bCrossP = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
    if (bCrossP < 0.0f)
        return false;
    float aCrossP = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
    float cCrossP = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
    return aCrossP >= 0.0f && cCrossP >= 0.0f;
}

}  // namespace BaseModule::Tools
