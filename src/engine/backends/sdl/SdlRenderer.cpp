/*
 * Draws a DrawList through an SDL_Renderer and, where the last picture is kept, repaints only the
 * areas that changed. Render compares the list with the last one, skips a repeat, and otherwise
 * has DrawChanges measure the commands, clear, and run the passes over the whole output or each
 * changed rectangle. Pictures are uploaded when drawn and texts come from a shared cache; both are
 * marked with the frame that used them, which decides when they are dropped. DrawChanges sets
 * `_frame`, `_fit` and `_nextBounds` first, because the drawing helpers read them.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
#include <vector>

#include "engine/backends/sdl/GlFramebuffer.h"
#include "engine/backends/sdl/PngCodec.h"
#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/OutputBounds.h"
#include "engine/render/TextPlacement.h"
#include "engine/render/Texture.h"

namespace Engine {

/// An upright rectangle of one colour whose texture coordinates run along the output's axes, either
/// way: what most sprites and images are. `area` is in output pixels, `uv` spans it (as a rectangle
/// of the texture), `flip` says which axes run backwards.
struct UprightQuad {
    SDL_FRect area;
    SDL_FRect uv;
    SDL_Color color;
    SDL_RendererFlip flip;
};

namespace {
// Uploads and texts not drawn for this many frames are dropped; checked every kTrimInterval frames.
constexpr uint64_t kKeepFrames = 120;
constexpr uint64_t kTrimInterval = 60;

// Clamped before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// Vector art is decoded at most this many pixels a side, and again once drawn this much larger.
constexpr float kMaxDecodedSide = 4096;
constexpr float kGrowthToDecodeAgain = 1.25f;

/// How many output pixels the whole texture spans across and up, as drawn by these triangles (the
/// largest over them): from each triangle's map from texture coordinates to the output.
bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

/// The quad, when four vertices make one; none for anything turned, flipped, skewed or shaded.
std::optional<UprightQuad> AsUprightQuad(std::span<const SDL_Vertex> vertices) {
    // The bounding box is found first; then each vertex must sit on one of its corners and carry
    // the texture coordinates of the sides it touches. The order of the vertices does not matter.
    if (vertices.size() != 4)
        return std::nullopt;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
        if (!SameColor(v.color, vertices[0].color))
            return std::nullopt;
    }
    // In a box without width or height a vertex would be on both opposite sides at once, and the
    // tests below could not tell them apart.
    if (right - left <= 0 || bottom - top <= 0)
        return std::nullopt;
    float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Exact comparison of floats works here because the box's sides are copies of these same
    // values. Each side takes the coordinate of the last vertex found on it; the next loop checks
    // that the others agree.
    for (const SDL_Vertex& v : vertices) {
        bool atLeft = v.position.x == left, atRight = v.position.x == right;
        bool atTop = v.position.y == top, atBottom = v.position.y == bottom;
        if ((!atLeft && !atRight) || (!atTop && !atBottom))
            return std::nullopt;  // a corner that is not a corner of the box: turned or skewed
        (atLeft ? u0 : u1) = v.tex_coord.x;
        (atTop ? v0 : v1) = v.tex_coord.y;
    }
    // Catches a texture turned within an upright box: if u is 0 at the top left and 1 at the
    // bottom left, the left side has no single u.
    for (const SDL_Vertex& v : vertices)
        if (v.tex_coord.x != (v.position.x == left ? u0 : u1) ||
            v.tex_coord.y != (v.position.y == top ? v0 : v1))
            return std::nullopt;
    // Without a span there is no direction to flip and no source rectangle to copy, so such quads
    // are left to SDL_RenderGeometry.
    if (u0 == u1 || v0 == v1)
        return std::nullopt;
    // With u 0.75 on the left and 0.25 on the right, the quad is flipped horizontally and its `uv`
    // starts at 0.25 with width 0.5. A picture standing upright has v growing upwards while output
    // y grows downwards, so it takes the vertical flip.
    int flip =
        (u0 > u1 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) | (v0 > v1 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return UprightQuad{{left, top, right - left, bottom - top},
                       {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)},
                       vertices[0].color,
                       static_cast<SDL_RendererFlip>(flip)};
}

// Solves two edges of each triangle for the movement in pixels per whole unit of u and of v; the
// lengths of those two vectors are the size of the full texture. A quad 50 pixels wide that shows
// u from 0 to 0.5 gives a width of 100. Positions must already be in output pixels.
Vector2 DrawnSize(std::span<const SDL_Vertex> vertices, std::span<const int32_t> indices) {
    Vector2 size{0, 0};
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const SDL_Vertex& a = vertices[static_cast<size_t>(indices[i])];
        const SDL_Vertex& b = vertices[static_cast<size_t>(indices[i + 1])];
        const SDL_Vertex& c = vertices[static_cast<size_t>(indices[i + 2])];
        float du1 = b.tex_coord.x - a.tex_coord.x;
        float dv1 = b.tex_coord.y - a.tex_coord.y;
        float du2 = c.tex_coord.x - a.tex_coord.x;
        float dv2 = c.tex_coord.y - a.tex_coord.y;
        float det = du1 * dv2 - du2 * dv1;
        // A triangle with no area in texture coordinates has no such map and would divide by zero.
        // If all are like that, the size stays 0 by 0.
        if (std::abs(det) < 1e-12f)
            continue;
        Vector2 p1{b.position.x - a.position.x, b.position.y - a.position.y};
        Vector2 p2{c.position.x - a.position.x, c.position.y - a.position.y};
        Vector2 alongU{(p1.x * dv2 - p2.x * dv1) / det, (p1.y * dv2 - p2.y * dv1) / det};
        Vector2 alongV{(p2.x * du1 - p1.x * du2) / det, (p2.y * du1 - p1.y * du2) / det};
        size.x = std::max(size.x, std::hypot(alongU.x, alongU.y));
        size.y = std::max(size.y, std::hypot(alongV.x, alongV.y));
    }
    return size;
}

// Rounds the edges and not the size, so rectangles that share an edge still meet. From x 10.4 with
// width 10.4 the edges are 10 and 21, a width of 11; rounding the width to 10 would leave a gap
// before a neighbour starting at 20.8.
SDL_Rect ToPixels(Rect rect) {
    int left = static_cast<int>(std::lround(rect.x));
    int top = static_cast<int>(std::lround(rect.y));
    int right = static_cast<int>(std::lround(rect.XMax()));
    int bottom = static_cast<int>(std::lround(rect.YMax()));
    return {left, top, right - left, bottom - top};
}
}  // namespace

// Redrawing only the changes needs the last picture to survive presenting. A software renderer or
// a window that keeps its pixels provides that; otherwise a framebuffer is asked for, and without
// one every frame is drawn whole.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextCache& texts) : _renderer(renderer), _texts(texts) {
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _keepsInWindow = _software || GlFramebuffer::WindowKeepsItsPixels(renderer);
    if (!_keepsInWindow)
        _framebuffer = GlFramebuffer::For(renderer);
}

// Frees only the textures created here, as the text textures belong to the cache.
// SDL_DestroyRenderer frees a renderer's textures too, so this object must be destroyed before the
// SDL renderer.
SdlRenderer::~SdlRenderer() {
    for (auto& [uid, upload] : _uploads)
        SDL_DestroyTexture(upload.texture);
    if (_white)
        SDL_DestroyTexture(_white);
}

// Made at first use and kept. If creation fails it returns null, the caller draws without a
// texture, and the next call tries again.
SDL_Texture* SdlRenderer::White() {
    if (!_white) {
        _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Color32 white{255, 255, 255, 255};
        if (_white)
            SDL_UpdateTexture(_white, nullptr, &white, sizeof white);
    }
    return _white;
}

void SdlRenderer::Render(const DrawList& list) {
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Must come before Repeats here and before Whole, Changed and Replaced in DrawChanges, which
    // read the outcome of this comparison.
    _changes.Compare(list, width, height);
    // A frame that repeats the last one is on the screen already; a screenshot needs it drawn.
    if (_changes.Repeats() && !_screenshotPath)
        return;
    DrawChanges(list);
    // Read before presenting, because the back buffer's contents are undefined after
    // SDL_RenderPresent.
    if (_screenshotPath) {
        _screenshotResult = SaveScreenshot(*_screenshotPath);
        _screenshotPath.reset();
    }
    Present();
}

// Unlike Render, goes on to DrawChanges even for a repeat and does not present, so the result can
// still be read with ReadPixel or ReadOutput.
void SdlRenderer::Draw(const DrawList& list) {
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _changes.Compare(list, width, height);
    DrawChanges(list);
}

// Tells whether the last frame's picture can be drawn over. On false, DrawChanges clears and
// redraws everything.
bool SdlRenderer::KeepPicture(int width, int height) {
    if (_keepsInWindow)
        return true;
    return _framebuffer && _framebuffer->Resize(width, height);
}

void SdlRenderer::DrawChanges(const DrawList& list) {
    // Repeats skipped by Render do not count, so uploads do not age while the screen stands still.
    ++_frame;
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _fit = ScreenFit(width, height, Input::ScreenWidth(), Input::ScreenHeight());
    bool keeps = KeepPicture(width, height);
    if (keeps && _framebuffer)
        _framebuffer->BeginDrawing();
    bool whole = !keeps || _changes.Whole();

    // Fills `_nextBounds` with a box for each command, in output pixels. A text's size is known
    // only once the cache has laid it out, hence the callback; a text with no texture gets an
    // empty box.
    MeasureCommands(
        list, _fit,
        [&](const DrawCommand& command) {
            PlacedText text = PlaceText(list, command);
            if (!text.texture)
                return Rect{};
            return Rect{static_cast<float>(text.x), static_cast<float>(text.y), static_cast<float>(text.width),
                        static_cast<float>(text.height)};
        },
        _nextBounds);
    // Clear runs first, as an argument, and its result tells DrawPasses whether the first pass's
    // colour is already down.
    if (whole) {
        DrawPasses(list, nullptr, Clear(list));
    } else {
        // Where each changed command was and now is.
        _region.Clear();
        // Replaced numbers the last frame's commands, whose boxes are still in `_bounds`; Changed
        // numbers this frame's. Without the old boxes, a sprite that moved would leave its former
        // picture behind.
        for (uint32_t gone : _changes.Replaced())
            _region.Add(_bounds[gone]);
        for (uint32_t changed : _changes.Changed())
            _region.Add(_nextBounds[changed]);
        for (const Rect& rect : _region.Rects()) {
            SDL_Rect limit{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                           static_cast<int>(rect.height)};
            SDL_RenderSetClipRect(_renderer, &limit);
            // Each rectangle is rebuilt from black: a translucent sprite blended over its own last
            // picture would grow denser with every redraw.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(_renderer, &limit);
            DrawPasses(list, &limit, false);
        }
    }
    // Only after the region is built, since that needs both sets of boxes. Swapping also lets the
    // next frame reuse the old storage.
    _bounds.swap(_nextBounds);
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (keeps && _framebuffer)
        _framebuffer->Show();
    if (_frame % kTrimInterval == 0)
        DropUnused();
}

// Marks a picture or text that is skipped in this redraw but may still be on the screen. Without
// it a still sprite's upload would be dropped while other things move, and be decoded or uploaded
// again later. It never creates a picture's upload.
void SdlRenderer::KeepInUse(const DrawList& list, const DrawCommand& command) {
    if (command.kind == DrawCommand::Kind::Text) {
        PlaceText(list, command);  // the text cache marks what it hands out
        return;
    }
    if (command.texture)
        if (auto found = _uploads.find(command.texture->Uid()); found != _uploads.end())
            found->second.lastUsedFrame = _frame;
}

// Draws the passes in order, limited to `limit` when there is one. `firstCleared` means that Clear
// has already laid down the first pass's colour.
void SdlRenderer::DrawPasses(const DrawList& list, const SDL_Rect* limit, bool firstCleared) {
    // A command's place in `_nextBounds` is its distance from this pointer, so CommandsOf must
    // return views into the same array and not copies.
    const DrawCommand* first = list.Commands().data();
    for (const DrawPass& pass : list.Passes()) {
        SDL_Rect clip = ToPixels(_fit.ToOutputRect(pass.viewport));
        if (limit && !SDL_IntersectRect(&clip, limit, &clip))
            clip = SDL_Rect{};
        // Reached by a pass with an empty viewport and by one wholly outside `limit`; the latter's
        // picture is still showing.
        if (clip.w <= 0 || clip.h <= 0) {
            for (const DrawCommand& command : list.CommandsOf(pass))
                KeepInUse(list, command);
            continue;
        }
        SDL_RenderSetClipRect(_renderer, &clip);
        // The first pass is recognised by its address. Filling it again would cost a full-screen
        // fill for nothing.
        if (pass.clearColor && !(firstCleared && &pass == list.Passes().data())) {
            const Color& c = *pass.clearColor;
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_RenderFillRect(_renderer, &clip);
        }
        // The clip now set in SDL, kept so that neighbouring commands with the same clip do not
        // set it again.
        SDL_Rect current = clip;
        Rect clipArea{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                      static_cast<float>(clip.h)};
        for (const DrawCommand& command : list.CommandsOf(pass)) {
            if (limit && !RedrawRegion::Meet(_nextBounds[static_cast<size_t>(&command - first)], clipArea)) {
                KeepInUse(list, command);
                continue;
            }
            // Starts from the pass's clip each time, so a command without its own clip undoes the
            // one set for the command before.
            SDL_Rect wanted = clip;
            if (command.clip) {
                SDL_Rect inner = ToPixels(_fit.ToOutputRect(*command.clip));
                if (!SDL_IntersectRect(&clip, &inner, &wanted))
                    continue;
            }
            if (!SDL_RectEquals(&wanted, &current)) {
                SDL_RenderSetClipRect(_renderer, &wanted);
                current = wanted;
            }
            if (command.kind == DrawCommand::Kind::Triangles)
                DrawTriangles(list, command);
            else
                DrawText(list, command);
        }
    }
}

// Clears the whole output and returns true when it used the first pass's colour, in which case
// DrawPasses must not fill that pass again. This needs a first pass with a colour and a viewport
// equal to the logical screen; otherwise the output is cleared to black.
bool SdlRenderer::Clear(const DrawList& list) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    Rect screen{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    std::span<const DrawPass> passes = list.Passes();
    bool firstPassCovers = !passes.empty() && passes[0].clearColor && passes[0].viewport == screen;
    // The renderer's own clear, not a filled rectangle: under GL that costs much more when idle.
    Color c = firstPassCovers ? *passes[0].clearColor : Color{0, 0, 0, 1};
    SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(_renderer);
    if (!firstPassCovers)
        return false;
    // The first pass's colour now fills the whole output: the bars around the logical screen, if the
    // window's shape leaves any, go back to black.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // In an output of 1000 by 600 with the screen from x 100 to 900, the first two bars are 100
    // wide and the last two have no height and are skipped.
    SDL_Rect inside = ToPixels(_fit.ToOutputRect(screen));
    int width = _fit.OutputWidth();
    int height = _fit.OutputHeight();
    const SDL_Rect bars[] = {{0, 0, inside.x, height},
                             {inside.x + inside.w, 0, width - inside.x - inside.w, height},
                             {inside.x, 0, inside.w, inside.y},
                             {inside.x, inside.y + inside.h, inside.w, height - inside.y - inside.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            SDL_RenderFillRect(_renderer, &bar);
    return true;
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_renderer);
}

// A change of size means a new SDL texture whose contents are undefined until written. On failure
// the texture is null, and Uploaded erases the entry.
bool SdlRenderer::Resize(Upload& upload, int width, int height) {
    if (upload.texture && upload.width == width && upload.height == height)
        return true;
    if (upload.texture)
        SDL_DestroyTexture(upload.texture);
    upload.texture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    upload.width = width;
    upload.height = height;
    if (!upload.texture)
        return false;
    SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    return true;
}

// Makes sure the upload holds the source's picture at a fitting size. A PNG is decoded once at its
// own size; vector art is decoded at the size it is drawn.
bool SdlRenderer::DecodeFromSource(Upload& upload, const Texture& texture, Vector2 drawn) {
    const PixelSource& source = *texture.Source();
    int width = texture.Width();
    int height = texture.Height();
    if (source.Scalable()) {
        // Rounded up so the picture is not short of pixels: 99.2 gives 100. Each side is limited
        // on its own.
        width = static_cast<int>(std::clamp(std::ceil(drawn.x), 1.0f, kMaxDecodedSide));
        height = static_cast<int>(std::clamp(std::ceil(drawn.y), 1.0f, kMaxDecodedSide));
        // While the output's size stays the same, only growth past the factor decodes again: art
        // decoded 100 wide serves up to 125, which spares a slowly growing sprite a decode every
        // frame. Once the output has changed size, any other size decodes again, smaller ones too.
        bool resized = upload.outputWidth != _fit.OutputWidth() || upload.outputHeight != _fit.OutputHeight();
        bool grown =
            width > upload.width * kGrowthToDecodeAgain || height > upload.height * kGrowthToDecodeAgain;
        if (upload.fromSource && !grown && (!resized || (width == upload.width && height == upload.height)))
            return true;
    } else if (upload.fromSource) {
        return true;
    }
    // Decoded into memory only for the upload, then let go: the picture lives in the SDL texture.
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    try {
        source.Decode(width, height, pixels);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        // Remembered so that the file is not read and the error not logged again on every frame;
        // Uploaded checks this set first.
        _undecodable.insert(texture.Uid());
        return false;
    }
    if (!Resize(upload, width, height))
        return false;
    SDL_UpdateTexture(upload.texture, nullptr, pixels.data(), width * static_cast<int>(sizeof(Color32)));
    upload.fromSource = true;
    upload.version = texture.Version();
    upload.outputWidth = _fit.OutputWidth();
    upload.outputHeight = _fit.OutputHeight();
    return true;
}

// Returns the SDL texture for a picture, or null when there is nothing to draw. The texture
// belongs to `_uploads` and may be replaced by a later call or freed by DropUnused, so it must not
// be kept beyond the draw.
SDL_Texture* SdlRenderer::Uploaded(const Texture& texture, Vector2 drawn) {
    if (texture.Source()) {
        if (_undecodable.contains(texture.Uid()))
            return nullptr;
        // The size test applies only while there is no upload: one that exists stays in use, and
        // is still marked, when its sprite shrinks below a pixel.
        auto found = _uploads.find(texture.Uid());
        // Something too small to see is not worth decoding.
        if (found == _uploads.end() && texture.Source()->Scalable() && (drawn.x < 1 || drawn.y < 1))
            return nullptr;
        Upload& upload = found != _uploads.end() ? found->second : _uploads[texture.Uid()];
        if (!DecodeFromSource(upload, texture, drawn)) {
            if (upload.texture)
                SDL_DestroyTexture(upload.texture);
            _uploads.erase(texture.Uid());
            return nullptr;
        }
        upload.lastUsedFrame = _frame;
        return upload.texture;
    }
    Upload& upload = _uploads[texture.Uid()];
    // A new entry, or one last filled from a source, goes back to version 0, forgetting what it
    // held before the comparison below.
    if (upload.fromSource || !upload.texture) {
        upload.fromSource = false;
        upload.version = 0;
    }
    if (!Resize(upload, texture.Width(), texture.Height())) {
        _uploads.erase(texture.Uid());
        return nullptr;
    }
    // Pixels are sent only when the texture's version has moved on, not on every draw.
    if (upload.version != texture.Version()) {
        // Row 0 of a texture is its bottom row and becomes the SDL texture's first row, so texture
        // coordinates (y up) pass through unchanged.
        SDL_UpdateTexture(upload.texture, nullptr, texture.Pixels().data(),
                          texture.Width() * static_cast<int>(sizeof(Color32)));
        upload.version = texture.Version();
    }
    upload.lastUsedFrame = _frame;
    return upload.texture;
}

void SdlRenderer::DrawTriangles(const DrawList& list, const DrawCommand& command) {
    if (command.indexCount == 0)
        return;
    std::span<const DrawVertex> vertices = list.VerticesOf(command);
    // The buffer is reused by each command. DrawnSize and AsUprightQuad both need these positions
    // in output pixels.
    _vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        Vector2 at = _fit.ToOutput(v.position);
        _vertices[i] = SDL_Vertex{{at.x, at.y},
                                  {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                  {v.uv.x, v.uv.y}};
    }
    std::span<const int32_t> indices = list.IndicesOf(command);
    SDL_Texture* texture =
        command.texture ? Uploaded(*command.texture, DrawnSize(_vertices, indices)) : nullptr;
    // A picture that cannot be had draws nothing; going on would paint its shape in flat colour.
    if (command.texture && !texture)
        return;
    // Under GL flat colours are drawn as a white texel, tinted: every draw then keeps the one pipeline
    // state the pictures and texts use (software GL compiles each state it meets at first use).
    if (!command.texture && !_software)
        texture = White();
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // It is set for each command, since one texture can be drawn both ways.
    if (texture)
        SDL_SetTextureBlendMode(texture, ToSdl(command.blend));
    else
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(command.blend));
    // An upright quad is a copy or a fill: far cheaper than triangles for a software renderer.
    if (std::optional<UprightQuad> quad = AsUprightQuad(_vertices); quad && indices.size() == 6) {
        // An opaque fill blends to itself: writing it straight saves a software renderer a blend a pixel.
        if (!texture && quad->color.a == 255 && command.blend == BlendMode::Alpha)
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        DrawUprightQuad(*quad, texture);
        return;
    }
    // Takes whatever is turned, skewed or shaded, and also four vertices without exactly six
    // indices, where filling the box could paint more than the triangles cover.
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DrawUprightQuad(const UprightQuad& quad, SDL_Texture* texture) {
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRectF(_renderer, &quad.area);
        return;
    }
    int width = 0;
    int height = 0;
    // SDL is asked for the size because vector art may be decoded at another size than the
    // engine's texture states.
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // Texture fractions become whole texels: on a texture 64 wide, x 0.25 and width 0.5 give 16
    // and 32.
    SDL_Rect source{static_cast<int>(std::lround(quad.uv.x * static_cast<float>(width))),
                    static_cast<int>(std::lround(quad.uv.y * static_cast<float>(height))),
                    static_cast<int>(std::lround(quad.uv.w * static_cast<float>(width))),
                    static_cast<int>(std::lround(quad.uv.h * static_cast<float>(height)))};
    // A part narrower than half a texel rounds to nothing, and nothing is drawn.
    if (source.w <= 0 || source.h <= 0)
        return;
    SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(texture, quad.color.a);
    SDL_RenderCopyExF(_renderer, texture, &source, &quad.area, 0, nullptr, quad.flip);
    // The tint is kept by the texture, not the draw, so it goes back to neutral for whoever draws
    // it next.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Gets the text's texture from the cache at its size in output pixels and places it in the run's
// rectangle. Used for measuring, drawing and marking alike, so all three agree. Colour is not part
// of the request: DrawText adds it as a tint. The result is empty when the cache has no entry to
// give.
SdlRenderer::PlacedText SdlRenderer::PlaceText(const DrawList& list, const DrawCommand& command) {
    const TextRun& run = list.TextOf(command);
    const SdlTextCache::Entry* text = _texts.Get(run.text, TextPixelSize(run.fontSize, _fit.Scale()), run.bold, 0,
                                                 HorizontalPart(run.alignment), _frame);
    if (!text)
        return {};
    TextPlacement place = PlaceTextBlock(_fit.ToOutputRect(run.rect), text->width, text->height, run.alignment);
    return {text->texture, place.x, place.y, text->width, text->height};
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command) {
    PlacedText text = PlaceText(list, command);
    if (!text.texture)
        return;
    const TextRun& run = list.TextOf(command);
    SDL_Rect target{text.x, text.y, text.width, text.height};
    // Set before every copy, so a colour left by another run using the same texture does not show.
    SDL_SetTextureColorMod(text.texture, Byte(run.color.r), Byte(run.color.g), Byte(run.color.b));
    SDL_SetTextureAlphaMod(text.texture, Byte(run.color.a));
    SDL_RenderCopy(_renderer, text.texture, nullptr, &target);
}

void SdlRenderer::DropUnused() {
    // At frame 180 the limit is 60, so an upload last used in frame 10 goes and one from frame 60
    // stays. Up to frame 120 the limit is 0 and nothing is old enough, which also keeps the
    // unsigned subtraction from wrapping.
    uint64_t oldest = _frame > kKeepFrames ? _frame - kKeepFrames : 0;
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        if (it->second.lastUsedFrame < oldest) {
            SDL_DestroyTexture(it->second.texture);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
    _texts.Trim(oldest);
}

// The size in SDL's texels, which for vector art follows the drawn size and can differ from the
// texture's own. None when it is not uploaded.
std::optional<std::pair<int, int>> SdlRenderer::UploadedSize(const Texture& texture) const {
    auto found = _uploads.find(texture.Uid());
    if (found == _uploads.end())
        return std::nullopt;
    return std::pair{found->second.width, found->second.height};
}

// Uses the fit of the last drawn frame, so something must have been drawn first. Rounding down
// picks the pixel that contains the point.
Color32 SdlRenderer::ReadPixel(Vector2 logical) const {
    Vector2 at = _fit.ToOutput(logical);
    SDL_Rect pixel{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), 1, 1};
    Color32 color;
    SDL_RenderReadPixels(_renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &color,
                         static_cast<int>(sizeof(Color32)));
    return color;
}

// Returns an empty string on success and the problem otherwise. Rows come from the top down with
// no padding between them, unlike the engine's textures, which start at the bottom.
std::string SdlRenderer::ReadOutput(int& width, int& height, std::vector<Color32>& pixels) const {
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0)
        return std::string("cannot read the frame: ") + SDL_GetError();
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * static_cast<int>(sizeof(Color32))) != 0)
        return std::string("cannot read the frame: ") + SDL_GetError();
    return "";
}

std::string SdlRenderer::SaveScreenshot(const std::string& path) const {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    if (std::string problem = ReadOutput(width, height, pixels); !problem.empty())
        return problem;
    return PngCodec::Write(path, width, height, pixels);
}

// Carried out by the next Render, which then draws even a repeated frame. A second request before
// that replaces the path, and a result not yet taken is lost.
void SdlRenderer::RequestScreenshot(std::string path) {
    _screenshotPath = std::move(path);
    _screenshotResult.reset();
}

std::optional<std::string> SdlRenderer::TakeScreenshotResult() {
    std::optional<std::string> result = std::move(_screenshotResult);
    // A moved-from optional still counts as holding a value, so without this the next call would
    // hand out a hollow result.
    _screenshotResult.reset();
    return result;
}

}  // namespace Engine
