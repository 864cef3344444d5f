/*
 * Cuts an outline into convex corner lists by ear clipping. The outline is first wound
 * counter-clockwise and stripped of straight corners, because the later tests read a positive turn
 * as a left turn. A convex outline within the corner limit is returned whole; otherwise one ear at
 * a time is cut from a shrinking copy until three corners remain.
 */
#include "engine/physics/ConvexPieces.h"

namespace Engine {

namespace {
// Doubles: outlines come from designers and scaled objects, and thin corners must not flip sign.
double Turn(Vector2 a, Vector2 b, Vector2 c) {
    // Positive when c lies left of the line from a to b, zero when on it: (0,0), (1,0), (1,1)
    // gives 1 * 1 - 0 * 1 = 1.
    return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

double TwiceArea(const std::vector<Vector2>& polygon) {
    double sum = 0;
    // The previous corner starts as the last one, so the closing edge counts too. For an empty
    // polygon it wraps round, but the loop body never runs.
    for (size_t i = 0, previous = polygon.size() - 1; i < polygon.size(); previous = i++)
        sum += double(polygon[previous].x) * polygon[i].y - double(polygon[i].x) * polygon[previous].y;
    return sum;
}

/// Counter-clockwise, without corners on a straight line.
std::vector<Vector2> Normalised(const std::vector<Vector2>& polygon) {
    std::vector<Vector2> corners(polygon);
    if (TwiceArea(corners) < 0)
        corners.assign(polygon.rbegin(), polygon.rend());
    bool dropped = true;
    while (dropped && corners.size() >= 3) {
        dropped = false;
        for (size_t i = 0; i < corners.size(); ++i) {
            size_t n = corners.size();
            if (Turn(corners[(i + n - 1) % n], corners[i], corners[(i + 1) % n]) == 0) {
                corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                // Removing a corner gives its neighbours a new turn, so one already passed may now
                // be straight: scan again from the start.
                break;
            }
        }
    }
    return corners;
}

bool IsConvex(const std::vector<Vector2>& corners) {
    size_t n = corners.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(corners[i], corners[(i + 1) % n], corners[(i + 2) % n]) < 0)
            return false;
    return true;
}

bool Inside(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    // The edges count as inside, so a corner that only touches the candidate triangle also stops
    // it from being cut.
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

bool IsEar(const std::vector<Vector2>& corners, size_t i) {
    size_t n = corners.size();
    Vector2 a = corners[(i + n - 1) % n], b = corners[i], c = corners[(i + 1) % n];
    if (Turn(a, b, c) <= 0)
        return false;
    for (size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n)
            continue;
        if (Inside(a, b, c, corners[k]))
            return false;
    }
    return true;
}
}  // namespace

std::vector<std::vector<Vector2>> ConvexPieces::Of(const std::vector<Vector2>& polygon, size_t maxCorners) {
    if (polygon.size() < 3)
        return {};
    std::vector<Vector2> corners = Normalised(polygon);
    if (corners.size() < 3)
        return {};
    if (corners.size() <= maxCorners && IsConvex(corners))
        return {corners};
    std::vector<std::vector<Vector2>> triangles;
    while (corners.size() > 3) {
        size_t n = corners.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i)
            if (IsEar(corners, i))
                ear = i;
        if (ear == n)
            return triangles;
        triangles.push_back({corners[(ear + n - 1) % n], corners[ear], corners[(ear + 1) % n]});
        corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // The last three corners skip the ear search, so their turn is checked here to keep a flat or
    // clockwise triangle out.
    if (Turn(corners[0], corners[1], corners[2]) > 0)
        triangles.push_back(corners);
    return triangles;
}

}  // namespace Engine
