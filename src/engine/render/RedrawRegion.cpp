/*
 * Keeps a short list of whole-pixel rectangles in which no two overlap. A new rectangle is widened
 * to pixel edges, absorbs the stored ones worth joining, and is stored last, so the list is
 * settled again after every call.
 */
#include "engine/render/RedrawRegion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
Rect Union(const Rect& a, const Rect& b) {
    float left = std::min(a.x, b.x);
    float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.XMax(), b.XMax()) - left, std::max(a.YMax(), b.YMax()) - bottom};
}
}  // namespace

bool RedrawRegion::Meet(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

bool RedrawRegion::WorthMerging(const Rect& a, const Rect& b) {
    Rect both = Union(a, b);
    // Two 10 by 10 squares side by side have bounds of 200, equal to their summed areas, and
    // merge; one pixel apart the bounds are 210 and they stay separate.
    return Meet(a, b) || both.width * both.height <= a.width * a.height + b.width * b.height;
}

void RedrawRegion::Add(Rect rect) {
    // Written as a negation so that a NaN size is turned away too.
    if (!(rect.width > 0 && rect.height > 0))
        return;
    float left = std::floor(rect.x);
    float top = std::floor(rect.y);
    rect = {left, top, std::ceil(rect.XMax()) - left, std::ceil(rect.YMax()) - top};
    // A merged rectangle may now meet others: merge until none does.
    for (size_t i = 0; i < _rects.size();) {
        if (WorthMerging(_rects[i], rect)) {
            rect = Union(_rects[i], rect);
            _rects.erase(_rects.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown rectangle may reach ones already passed over, so the scan starts again;
            // each merge removes an entry, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    _rects.push_back(rect);
    if (_rects.size() > kMostRects) {
        Rect all = _rects.front();
        for (const Rect& each : _rects)
            all = Union(all, each);
        _rects.assign(1, all);
    }
}

}  // namespace Engine
