/*
 * Draws a frame's draw list with WebGL 2, redrawing only the regions that changed when it can.
 * Render first drops frames that are held or repeated, then compares the list with the last one
 * and draws into a kept multisampled picture, which is resolved and copied to the canvas. If the
 * browser refuses that picture, each frame is drawn whole, straight to the canvas. Commands go
 * through one shader and one pair of buffers, in list order. Textures and texts are cached by the
 * frame of their last use, so skipped commands that are still visible must be marked too.
 */
#include "engine/backends/web/WebRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/OutputBounds.h"
#include "engine/render/TextPlacement.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Uploads and texts not drawn for this many frames are dropped; checked every kTrimInterval frames.
constexpr uint64_t kKeepFrames = 120;
// With both numbers, an unused upload goes 121 to 180 drawn frames after its last use.
constexpr uint64_t kTrimInterval = 60;

// Positions are mapped by one affine step per axis (u_map: scale x, scale y, offset x, offset y)
// straight to clip space; the texture is tinted by the vertex colour.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec4 u_map;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position * u_map.xy + u_map.zw, 0.0, 1.0);
})";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 color;
void main() {
    color = texture(u_texture, v_uv) * v_color;
})";

// Leaves the compile status unasked; the constructor learns of a failure from the link.
unsigned Compile(GLenum type, const char* source) {
    unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// Why the shader did not compile; empty when it did. Asked only once the link has failed: each
/// question waits for the GPU, and a link fails whenever a compile did.
std::string CompileProblem(unsigned shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return {};
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return log;
}

void SetSampling(bool linear) {
    // GL's default minifying filter expects mipmaps, and a texture without them would sample as
    // black. None are made here, so this must run for each new texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    // Clamping keeps linear filtering at a picture's edge from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UseBlend(BlendMode blend) {
    // Colour is weighted by the source's alpha in both modes. Additive leaves the target's alpha
    // as it was; normal blending gives a + d * (1 - a), so a target alpha d of 1 stays 1.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
}  // namespace

// Needs a current WebGL 2 context. The bindings and switches set here are relied on by the draw
// methods, which do not set all of them again.
WebRenderer::WebRenderer() {
    unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    unsigned fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // The logs must be read before the shaders are let go below.
    std::string problem = linked ? std::string() : CompileProblem(vertex) + CompileProblem(fragment);
    // A shader attached to a program lives on until the program is deleted, so only the program
    // has to be kept.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!linked)
        throw std::runtime_error(problem.empty() ? std::string("WebGL cannot link the shader")
                                                 : "WebGL cannot compile the shader: " + problem);
    glUseProgram(_program);
    _mapLocation = glGetUniformLocation(_program, "u_map");
    // Uniforms are set on the program in use, hence after glUseProgram. The sampler reads texture
    // unit 0, the one unit made active here.
    glUniform1i(glGetUniformLocation(_program, "u_texture"), 0);

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // The vertex array remembers the index buffer and the attribute layout, but not the plain
    // array-buffer binding. The glBufferData calls of the draw methods count on _vertexBuffer
    // staying bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // The draw list's vertices go to the GPU as they are.
    const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    // The attribute numbers 0, 1 and 2 match the layout locations in the vertex shader; change
    // both together.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, color)));

    // Flat colour is the white texture tinted.
    const uint32_t white = 0xffffffff;
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    SetSampling(false);

    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnable(GL_BLEND);
    // Later commands cover earlier ones by order alone. Culling is off because the text quad runs
    // clockwise on the screen and would count as a back face.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

WebRenderer::~WebRenderer() {
    ReleasePicture();
    for (auto& [uid, upload] : _uploads)
        glDeleteTextures(1, &upload.texture);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

void WebRenderer::SetOutputSize(int width, int height) {
    // At least 1, since the mappings to clip space divide by the size. The change takes effect in
    // the next Render, which compares sizes and rebuilds the fit.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
}

void WebRenderer::UseLogicalSpace() {
    Vector2 origin = _fit.ToOutput({0, 0});
    Vector2 unit = _fit.ToOutput({1, 1});
    float w = static_cast<float>(_width);
    float h = static_cast<float>(_height);
    glUniform4f(_mapLocation, 2 * (unit.x - origin.x) / w, -2 * (unit.y - origin.y) / h, 2 * origin.x / w - 1,
                1 - 2 * origin.y / h);
}

void WebRenderer::UseOutputSpace() {
    // Output (0, 0) lands on clip (-1, 1), the top left, and (width, height) on (1, -1).
    glUniform4f(_mapLocation, 2.0f / static_cast<float>(_width), -2.0f / static_cast<float>(_height), -1, 1);
}

void WebRenderer::Scissor(float x, float y, float width, float height) {
    // Output rectangles count from the top; GL's from the bottom.
    auto left = static_cast<GLint>(std::lround(x));
    // Edges are rounded, not sizes, so rectangles that share an edge still meet. From x = 10.4
    // with width 5.2 the pixels are 10 to 16, and a neighbour starting at 15.6 starts at 16.
    auto right = static_cast<GLint>(std::lround(x + width));
    auto top = static_cast<GLint>(std::lround(y));
    auto bottom = static_cast<GLint>(std::lround(y + height));
    // On a height of 600, top 20 and bottom 50 give a GL y of 550 and a height of 30. A negative
    // size would be a GL error that leaves the old scissor in force, so it becomes 0.
    glScissor(left, _height - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

// Makes sure a picture of the current size exists and says whether to draw into it. New storage
// has undefined content, so its first frame has to be drawn whole.
bool WebRenderer::KeepPicture() {
    if (_keepingFails)
        return false;
    if (_keptFramebuffer && _keptWidth == _width && _keptHeight == _height)
        return true;
    ReleasePicture();
    GLint samples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    glGenRenderbuffers(1, &_keptColour);
    glBindRenderbuffer(GL_RENDERBUFFER, _keptColour);
    // Up to four samples, or fewer where the browser's limit is lower.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, 4), GL_RGBA8, _width, _height);
    glGenFramebuffers(1, &_keptFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _keptColour);
    // The samples are resolved into a plain buffer of the same format first: a resolve must keep the
    // format, and the canvas's may differ; a plain blit may convert it.
    glGenRenderbuffers(1, &_resolvedColour);
    glBindRenderbuffer(GL_RENDERBUFFER, _resolvedColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glGenFramebuffers(1, &_resolvedFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolvedColour);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Asking whether they are complete waits for the GPU to make them: asked on the next frame instead,
    // so the first frame does not wait.
    _keptUnchecked = true;
    _keptWidth = _width;
    _keptHeight = _height;
    return true;
}

// Checks each newly made picture once. It can answer true only once: afterwards KeepPicture
// refuses to make another, so nothing sets the unchecked flag again.
bool WebRenderer::KeptPictureRefused() {
    if (!_keptUnchecked)
        return false;
    _keptUnchecked = false;
    // Both framebuffers must be complete, since a frame reaches the canvas through the one and
    // then the other.
    glBindFramebuffer(GL_FRAMEBUFFER, _keptFramebuffer);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFramebuffer);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete)
        return false;
    ReleasePicture();
    _keepingFails = true;
    return true;
}

void WebRenderer::ReleasePicture() {
    if (_keptFramebuffer)
        glDeleteFramebuffers(1, &_keptFramebuffer);
    if (_keptColour)
        glDeleteRenderbuffers(1, &_keptColour);
    if (_resolvedFramebuffer)
        glDeleteFramebuffers(1, &_resolvedFramebuffer);
    if (_resolvedColour)
        glDeleteRenderbuffers(1, &_resolvedColour);
    // Zeroed names make a second call harmless, and the zero size cannot match an output size, so
    // KeepPicture builds anew.
    _keptFramebuffer = 0;
    _keptColour = 0;
    _resolvedFramebuffer = 0;
    _resolvedColour = 0;
    _keptWidth = 0;
    _keptHeight = 0;
}

void WebRenderer::Render(const DrawList& list) {
    if (_holding && _holding(list)) {
        // A held frame leaves the canvas as it was, so the next one must not be taken for a repeat
        // of something already shown.
        _repeats.Forget();
        return;
    }
    // What was drawn through a refused picture never reached the canvas: this frame draws it whole.
    if (KeptPictureRefused())
        _repeats.Forget();
    // Has to come after the check of the kept picture, or a still scene would be skipped while the
    // canvas lacks it. A skipped frame does not raise _frame, so a still screen ages no upload.
    if (_repeats.Repeats(list, _width, _height))
        return;
    ++_frame;
    // Set before anything is measured: the bounds, the text sizes and the mappings below all read
    // it.
    _fit = ScreenFit(_width, _height, Input::ScreenWidth(), Input::ScreenHeight());
    _changes.Compare(list, _width, _height);
    bool keeps = KeepPicture();
    glBindFramebuffer(GL_FRAMEBUFFER, keeps ? _keptFramebuffer : 0);
    glViewport(0, 0, _width, _height);
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);

    // Fills _nextBounds with each command's output rectangle, in list order. Texts are measured
    // through the cache, which also marks them as used in this frame; a text without a texture
    // takes no room.
    MeasureCommands(
        list, _fit,
        [&](const DrawCommand& command) {
            PlacedText text = PlaceText(list, command);
            return text.texture ? Rect{text.x, text.y, text.width, text.height} : Rect{};
        },
        _nextBounds);
    if (!keeps || _changes.Whole()) {
        // The scissor limits glClear too, so it is off for the clear of the whole target and on
        // again for the passes.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        DrawPasses(list, nullptr);
    } else {
        // Where each changed command was and now is.
        _region.Clear();
        // Replaced indices belong to the last drawn list and changed ones to this list, so each
        // needs its own bounds. Both places are redrawn: a sprite that moved must vanish from the
        // old one and appear in the new.
        for (uint32_t gone : _changes.Replaced())
            _region.Add(_bounds[gone]);
        for (uint32_t changed : _changes.Changed())
            _region.Add(_nextBounds[changed]);
        glEnable(GL_SCISSOR_TEST);
        for (const Rect& rect : _region.Rects()) {
            Scissor(rect.x, rect.y, rect.width, rect.height);
            // Cleared first, because translucent commands drawn over their own old pixels would
            // come out stronger.
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawPasses(list, &rect);
        }
    }
    // Only now, as DrawPasses reads _nextBounds and the region needed the old _bounds. From here
    // they describe the picture as last drawn.
    _bounds.swap(_nextBounds);
    // A blit obeys the scissor as well; left on, it would copy only the last command's area.
    glDisable(GL_SCISSOR_TEST);
    if (keeps) {
        // The first blit resolves the samples and the second carries the result to the canvas.
        // Both copy the whole picture, even after a partial redraw.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _keptFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolvedFramebuffer);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolvedFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Runs after drawing, when everything this frame uses bears its number.
    if (_frame % kTrimInterval == 0)
        DropUnused();
}

// Marks what a skipped command shows without drawing it. Otherwise a picture standing still beside
// a moving one would lose its upload and have to be sent again when its region is next redrawn. A
// texture not yet uploaded is left alone.
void WebRenderer::KeepInUse(const DrawList& list, const DrawCommand& command) {
    if (command.kind == DrawCommand::Kind::Text) {
        PlaceText(list, command);  // the text cache marks what it hands out
        return;
    }
    if (command.texture)
        if (auto found = _uploads.find(command.texture->Uid()); found != _uploads.end())
            found->second.lastUsedFrame = _frame;
}

// Draws the passes in order, cut to `limit` when there is one; null means the whole output. With a
// limit, _nextBounds must already match this list.
void WebRenderer::DrawPasses(const DrawList& list, const Rect* limit) {
    const DrawCommand* first = list.Commands().data();
    for (const DrawPass& pass : list.Passes()) {
        Rect viewport = _fit.ToOutputRect(pass.viewport);
        // Cutting the viewport here confines the pass's clear and its commands to the region being
        // redrawn.
        if (limit)
            viewport = Intersection(viewport, *limit);
        if (viewport.width <= 0 || viewport.height <= 0) {
            for (const DrawCommand& command : list.CommandsOf(pass))
                KeepInUse(list, command);
            continue;
        }
        Scissor(viewport.x, viewport.y, viewport.width, viewport.height);
        if (pass.clearColor) {
            const Color& c = *pass.clearColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (const DrawCommand& command : list.CommandsOf(pass)) {
            // A command's place in the whole list, found by pointer distance from the first, is
            // its index into the bounds.
            if (limit && !RedrawRegion::Meet(_nextBounds[static_cast<size_t>(&command - first)], viewport)) {
                KeepInUse(list, command);
                continue;
            }
            Rect area = viewport;
            if (command.clip) {
                area = Intersection(area, _fit.ToOutputRect(*command.clip));
                if (area.width <= 0 || area.height <= 0)
                    continue;
            }
            // Set for each command, since the one before may have narrowed it with its own clip.
            Scissor(area.x, area.y, area.width, area.height);
            if (command.kind == DrawCommand::Kind::Triangles)
                DrawTriangles(list, command);
            else
                DrawText(list, command);
        }
    }
}

// Returns the GL texture and leaves it bound, which DrawTriangles relies on. Pixels are sent again
// only when the texture's version has moved on.
unsigned WebRenderer::Uploaded(const Texture& texture) {
    Upload& upload = _uploads[texture.Uid()];
    // GL does not hand out 0 as a texture name, so 0 marks an entry just added to the map.
    if (!upload.texture) {
        glGenTextures(1, &upload.texture);
        glBindTexture(GL_TEXTURE_2D, upload.texture);
        SetSampling(true);
    } else {
        glBindTexture(GL_TEXTURE_2D, upload.texture);
    }
    if (upload.version != texture.Version()) {
        // Row 0 of a texture is its bottom row and becomes the GL texture's first row, so texture
        // coordinates (y up) pass through unchanged.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.Pixels().data());
        upload.version = texture.Version();
    }
    upload.lastUsedFrame = _frame;
    return upload.texture;
}

void WebRenderer::DrawTriangles(const DrawList& list, const DrawCommand& command) {
    if (command.indexCount == 0)
        return;
    if (command.texture)
        Uploaded(*command.texture);
    else
        glBindTexture(GL_TEXTURE_2D, _white);
    // Blend and mapping are set for each draw, as texts and triangles alternate in the list and
    // need different ones.
    UseBlend(command.blend);
    UseLogicalSpace();
    std::span<const DrawVertex> vertices = list.VerticesOf(command);
    std::span<const int32_t> indices = list.IndicesOf(command);
    // Only this command's vertices are uploaded, so its indices must count from its own first
    // vertex. Giving the buffer new storage lets earlier draws finish with the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

// Gets the text's texture from the cache and places it in output pixels. Measuring, drawing and
// marking all come through here, so they agree on the place; an empty result means there is
// nothing to draw.
WebRenderer::PlacedText WebRenderer::PlaceText(const DrawList& list, const DrawCommand& command) {
    const TextRun& run = list.TextOf(command);
    // The font size is scaled to output pixels first, and the quad takes the texture's own size,
    // so letters are not stretched.
    const WebTextCache::Entry* text = _texts.Get(run.text, TextPixelSize(run.fontSize, _fit.Scale()), run.bold, 0,
                                                 HorizontalPart(run.alignment), _frame);
    if (!text)
        return {};
    TextPlacement place = PlaceTextBlock(_fit.ToOutputRect(run.rect), text->width, text->height, run.alignment);
    return {text->texture, static_cast<float>(place.x), static_cast<float>(place.y),
            static_cast<float>(text->width), static_cast<float>(text->height)};
}

void WebRenderer::DrawText(const DrawList& list, const DrawCommand& command) {
    PlacedText text = PlaceText(list, command);
    if (!text.texture)
        return;
    const TextRun& run = list.TextOf(command);
    float x = text.x;
    float y = text.y;
    float w = text.width;
    float h = text.height;
    // The canvas's top row is the texture's first: v grows downwards here, as output y does.
    const DrawVertex quad[4] = {{{x, y}, {0, 0}, run.color},
                                {{x + w, y}, {1, 0}, run.color},
                                {{x + w, y + h}, {1, 1}, run.color},
                                {{x, y + h}, {0, 1}, run.color}};
    // Two triangles that share the diagonal from the top left to the bottom right.
    const int32_t indices[6] = {0, 1, 2, 0, 2, 3};
    glBindTexture(GL_TEXTURE_2D, text.texture);
    UseBlend(BlendMode::Alpha);
    // The quad is already in output pixels, unlike the triangles' logical vertices.
    UseOutputSpace();
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}

void WebRenderer::DropUnused() {
    // The frame number is unsigned, so early frames must not subtract below zero. At frame 180 the
    // limit is 60: an upload last used in frame 59 goes, one from frame 60 stays.
    uint64_t oldest = _frame > kKeepFrames ? _frame - kKeepFrames : 0;
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        if (it->second.lastUsedFrame < oldest) {
            glDeleteTextures(1, &it->second.texture);
            // Erasing invalidates the iterator, so the loop goes on from the one returned.
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
    // Texts follow the same limit, but their cache frees them itself.
    _texts.Trim(oldest);
}

}  // namespace Engine
