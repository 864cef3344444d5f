#pragma once

#include <vector>

#include "engine/core/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenFit.h"

namespace Engine {

/// The output pixels (from the top left) a run of triangles may touch: the box around its vertices,
/// widened to whole pixels and by one more, since edges and samples round either way. An empty
/// rectangle for a run with nothing to draw.
Rect TrianglesBounds(const DrawList& list, const DrawCommand& command, const ScreenFit& fit);

/// The common part of two rectangles; an empty one when they do not overlap.
Rect Intersection(const Rect& a, const Rect& b);

/// Fills `bounds`, by index in the list's Commands(), with the output pixels each command of a pass
/// may touch, its pass's viewport and its clip included; `textBounds(command)` says where a renderer
/// puts a text (empty: nowhere). Commands no pass draws get an empty rectangle.
template <class TextBounds>
void MeasureCommands(const DrawList& list, const ScreenFit& fit, TextBounds textBounds,
                     std::vector<Rect>& bounds) {
    bounds.assign(list.Commands().size(), Rect{});
    const DrawCommand* first = list.Commands().data();
    for (const DrawPass& pass : list.Passes()) {
        Rect viewport = fit.ToOutputRect(pass.viewport);
        for (const DrawCommand& command : list.CommandsOf(pass)) {
            Rect drawn = command.kind == DrawCommand::Kind::Text ? textBounds(command)
                                                                 : TrianglesBounds(list, command, fit);
            Rect area = viewport;
            if (command.clip)
                area = Intersection(area, fit.ToOutputRect(*command.clip));
            bounds[static_cast<size_t>(&command - first)] = Intersection(area, drawn);
        }
    }
}

}  // namespace Engine
