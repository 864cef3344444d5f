#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/TextAlignment.h"

namespace Engine {

class Texture;

/// A vertex on the logical screen (pixels, origin at the bottom left, y up) with texture
/// coordinates from 0 to 1 (y up) and a colour that tints the texture.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// A text to draw inside a rectangle of the logical screen, already broken into lines that fit it at
/// this size (FitText); the backend places the lines by the alignment.
struct TextRun {
    std::string_view text;  // the label's own string: valid until the scene changes
    Rect rect;
    float fontSize;
    Color color;
    TextAlignment alignment;
    bool bold;
};

struct DrawCommand {
    enum class Kind { Triangles, Text };

    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;  // none: flat colour
    BlendMode blend = BlendMode::Alpha;
    // Triangles: indices count from firstVertex.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t text = 0;  // Text: index into Texts()
    ObjectId source;    // the component that drew it
    /// Drawn only inside this rectangle of the logical screen (a scroll view's viewport); none: the
    /// whole pass.
    std::optional<Rect> clip;
};

/// One camera's drawing (or the user interface's, with no camera) inside a viewport of the logical screen.
struct DrawPass {
    ObjectId camera;
    Rect viewport;
    std::optional<Color> clearColor;  // filled before drawing; none draws over what is there
    uint32_t firstCommand = 0;
    uint32_t commandCount = 0;
};

/// A frame's drawing as plain data: passes in order, each a run of commands in order. The render
/// system builds it and a backend's Renderer draws it; tests read it without any backend.
/// Textures are borrowed: a list is drawn in the frame it was built.
class DrawList {
public:
    /// Empties the list but keeps its memory for the next frame.
    void Clear();

    void BeginPass(ObjectId camera, Rect viewport, std::optional<Color> clearColor);
    /// Starts a run of triangles; the vertices and triangles that follow belong to it.
    void BeginTriangles(const Texture* texture, BlendMode blend, ObjectId source);
    /// The new vertex's index within the current run.
    int32_t AddVertex(const DrawVertex& vertex);
    void AddTriangle(int32_t a, int32_t b, int32_t c);
    /// A run of two triangles; corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const Texture* texture, BlendMode blend, const std::array<Vector2, 4>& corners, Rect uv,
                 Color color, ObjectId source);
    void AddText(const TextRun& run, ObjectId source);

    /// Commands added from now until the matching PopClip are clipped to `rect`, within any clip
    /// already in force.
    void PushClip(Rect rect);
    void PopClip();

    /// Leaves out what the last opaque quad of one flat colour covering all of `screen` hides: every
    /// pass and command before it; the quad itself becomes its pass's clear colour. A window with an
    /// opaque full-screen background then costs nothing of what lies under it, not even the decoding
    /// of images that are never seen.
    void SkipHidden(Rect screen);

    std::span<const DrawPass> Passes() const { return _passes; }
    std::span<const DrawCommand> Commands() const { return _commands; }
    std::span<const DrawCommand> CommandsOf(const DrawPass& pass) const {
        return std::span<const DrawCommand>(_commands).subspan(pass.firstCommand, pass.commandCount);
    }
    std::span<const DrawVertex> VerticesOf(const DrawCommand& command) const {
        return std::span<const DrawVertex>(_vertices).subspan(command.firstVertex, command.vertexCount);
    }
    std::span<const int32_t> IndicesOf(const DrawCommand& command) const {
        return std::span<const int32_t>(_indices).subspan(command.firstIndex, command.indexCount);
    }
    const TextRun& TextOf(const DrawCommand& command) const { return _texts.at(command.text); }

private:
    DrawCommand& NewCommand();
    DrawCommand& CurrentTriangles();
    bool CoversOpaquely(const DrawCommand& command, const DrawPass& pass, Rect screen) const;

    std::vector<DrawPass> _passes;
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<int32_t> _indices;
    std::vector<TextRun> _texts;
    std::vector<Rect> _clips;  // innermost last, each already within the one before
};

}  // namespace Engine
