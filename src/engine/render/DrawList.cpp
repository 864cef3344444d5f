/*
 * Records a frame in flat arrays linked by index: a pass spans a run of commands, and a command
 * spans runs of vertices and indices or points at one text. New commands are counted to the last
 * pass and new vertices to the last command, so the order of calls decides what belongs to what.
 * Clips form a stack whose top is copied into each command as it is created. SkipHidden drops
 * passes and moves offsets, while the commands and vertices stay in place.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

void DrawList::Clear() {
    _passes.clear();
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _texts.clear();
    // A PushClip left unmatched would otherwise go on clipping the next frame.
    _clips.clear();
}

void DrawList::BeginPass(ObjectId camera, Rect viewport, std::optional<Color> clearColor) {
    auto first = static_cast<uint32_t>(_commands.size());
    _passes.push_back(DrawPass{camera, viewport, clearColor, first, 0});
}

DrawCommand& DrawList::NewCommand() {
    if (_passes.empty())
        throw std::logic_error("A draw command needs a pass; call BeginPass first");
    ++_passes.back().commandCount;
    // The reference holds only until the next command is added, as growing the vector may move its
    // elements.
    DrawCommand& command = _commands.emplace_back();
    if (!_clips.empty())
        command.clip = _clips.back();
    return command;
}

void DrawList::PushClip(Rect rect) {
    if (!_clips.empty()) {
        const Rect& outer = _clips.back();
        float left = std::max(rect.x, outer.x);
        float bottom = std::max(rect.y, outer.y);
        float right = std::min(rect.XMax(), outer.XMax());
        float top = std::min(rect.YMax(), outer.YMax());
        // Without the floor at zero, rectangles that don't meet would get a negative size: an
        // outer clip ending at x 100 and a rect starting at 150 give width 0, not -50.
        rect = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    _clips.push_back(rect);
}

void DrawList::PopClip() {
    if (_clips.empty())
        throw std::logic_error("PopClip without a PushClip");
    _clips.pop_back();
}

void DrawList::BeginTriangles(const Texture* texture, BlendMode blend, ObjectId source) {
    DrawCommand& command = NewCommand();
    command.kind = DrawCommand::Kind::Triangles;
    command.texture = texture;
    command.blend = blend;
    command.firstVertex = static_cast<uint32_t>(_vertices.size());
    command.firstIndex = static_cast<uint32_t>(_indices.size());
    command.source = source;
}

DrawCommand& DrawList::CurrentTriangles() {
    // AddText ends a run too, so further vertices need a new BeginTriangles.
    if (_commands.empty() || _commands.back().kind != DrawCommand::Kind::Triangles)
        throw std::logic_error("Vertices need a run of triangles; call BeginTriangles first");
    return _commands.back();
}

int32_t DrawList::AddVertex(const DrawVertex& vertex) {
    DrawCommand& command = CurrentTriangles();
    _vertices.push_back(vertex);
    // The count before the increment is the index, so each run starts at 0 however many vertices
    // earlier runs stored.
    return static_cast<int32_t>(command.vertexCount++);
}

void DrawList::AddTriangle(int32_t a, int32_t b, int32_t c) {
    DrawCommand& command = CurrentTriangles();
    _indices.insert(_indices.end(), {a, b, c});
    command.indexCount += 3;
}

void DrawList::AddQuad(const Texture* texture, BlendMode blend, const std::array<Vector2, 4>& corners,
                       Rect uv, Color color, ObjectId source) {
    BeginTriangles(texture, blend, source);
    AddVertex({corners[0], {uv.x, uv.y}, color});
    AddVertex({corners[1], {uv.XMax(), uv.y}, color});
    AddVertex({corners[2], {uv.XMax(), uv.YMax()}, color});
    AddVertex({corners[3], {uv.x, uv.YMax()}, color});
    // The fixed indices hold because BeginTriangles has just opened an empty run. CoversOpaquely
    // looks for this very order, so changing it here alone would stop SkipHidden from finding
    // covers.
    AddTriangle(0, 1, 2);
    AddTriangle(0, 2, 3);
}

void DrawList::AddText(const TextRun& run, ObjectId source) {
    DrawCommand& command = NewCommand();
    command.kind = DrawCommand::Kind::Text;
    // Taken before the push, so it is the index the run is about to get.
    command.text = static_cast<uint32_t>(_texts.size());
    command.source = source;
    _texts.push_back(run);
}

namespace {
bool Contains(Rect outer, Rect inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.XMax() >= inner.XMax() &&
           outer.YMax() >= inner.YMax();
}
}  // namespace

// Leans towards false: a wrong true would remove visible drawing, while a wrong false only costs
// some needless filling.
bool DrawList::CoversOpaquely(const DrawCommand& command, const DrawPass& pass, Rect screen) const {
    if (command.kind != DrawCommand::Kind::Triangles || command.texture || command.clip ||
        command.blend == BlendMode::Additive || command.vertexCount != 4 || command.indexCount != 6 ||
        !Contains(pass.viewport, screen))
        return false;
    // Only the two triangles a quad is made of (corners in order, split along one diagonal) surely
    // fill the rectangle of their corners.
    static constexpr std::array<int32_t, 6> kQuad = {0, 1, 2, 0, 2, 3};
    std::span<const int32_t> indices = IndicesOf(command);
    if (!std::equal(indices.begin(), indices.end(), kQuad.begin()))
        return false;
    std::span<const DrawVertex> corners = VerticesOf(command);
    // One shared colour is required because SkipHidden replaces the whole quad with a single clear
    // colour.
    for (const DrawVertex& corner : corners)
        if (corner.color.a < 1.0f || !(corner.color == corners[0].color))
            return false;
    const Vector2& a = corners[0].position;
    const Vector2& b = corners[1].position;
    const Vector2& c = corners[2].position;
    const Vector2& d = corners[3].position;
    // The first edge may run horizontally or vertically, so mirrored and quarter-turned quads pass
    // too. A tilted quad fails, as its bounding box is larger than the area it fills.
    bool upright = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                   (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
    if (!upright)
        return false;
    Rect bounds{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
    return Contains(bounds, screen);
}

void DrawList::SkipHidden(Rect screen) {
    // Going from back to front finds the last cover first, which hides the most.
    for (size_t p = _passes.size(); p-- > 0;) {
        DrawPass& pass = _passes[p];
        for (uint32_t i = pass.commandCount; i-- > 0;) {
            const DrawCommand& cover = _commands[pass.firstCommand + i];
            if (!CoversOpaquely(cover, pass, screen))
                continue;
            // The cover itself becomes the pass's clear: a renderer's clear is its cheapest fill.
            pass.clearColor = VerticesOf(cover).front().color;
            // With firstCommand 10, commandCount 5 and the cover at i = 2, the pass keeps the 2
            // commands from 13 on.
            pass.firstCommand += i + 1;
            pass.commandCount -= i + 1;
            // Must come last: erasing shifts the passes down, after which `pass` no longer refers
            // to this one.
            _passes.erase(_passes.begin(), _passes.begin() + static_cast<std::ptrdiff_t>(p));
            return;
        }
    }
}

}  // namespace Engine
