#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/core/math/Rect.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/RedrawRegion.h"
#include "engine/render/ScreenFit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;

namespace Engine {

class GlFramebuffer;
class SdlTextCache;
class Texture;
struct DrawCommand;
struct UprightQuad;

/// Draws draw lists with an SDL_Renderer at the output's full pixel size (the drawable size, not
/// the window's, so high-density screens stay sharp), the logical screen letterboxed in it.
/// Textures are uploaded when first drawn and again when their version changes; uploads and
/// rendered texts that have not been drawn for a while are dropped. A texture with a pixel source (an
/// image file not yet decoded) is decoded when first drawn, at the size it is drawn in output pixels
/// when it is vector art, and again when it is drawn much larger or the output changes size; a file
/// that cannot be decoded is an error line, once, and is not drawn.
///
/// The picture is kept between frames, and a frame draws again only where its changed commands were
/// and are, clipped there: what does not move stays drawn. It is kept in the window's own buffer
/// where that survives a present (SDL's software renderer, software GL under X), else in a
/// framebuffer blitted to the window (OpenGL); with other renderers every frame is drawn whole.
class SdlRenderer final : public Renderer {
public:
    /// Borrows the SDL renderer and the text cache; both must outlive this.
    SdlRenderer(SDL_Renderer* renderer, SdlTextCache& texts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws, writes a requested screenshot, presents; does nothing when the frame repeats the one
    /// on the screen (unless a screenshot is requested).
    void Render(const DrawList& list) override;
    /// The window lost what it showed (uncovered, restored): the next Render draws in any case.
    void ForgetShownFrame() { _changes.Forget(); }
    /// Brings the picture up to `list` and puts it in the window, without presenting it.
    void Draw(const DrawList& list);
    void Present();

    /// The pixel under a logical position in what has been drawn and not yet presented.
    Color32 ReadPixel(Vector2 logical) const;
    /// The whole output as drawn so far, rows from the top; returns the problem, or "" when read.
    std::string ReadOutput(int& width, int& height, std::vector<Color32>& pixels) const;
    /// Writes the whole output as drawn so far to a PNG file; returns the problem, or "" when written.
    std::string SaveScreenshot(const std::string& path) const;
    /// The next Render writes a screenshot before presenting.
    void RequestScreenshot(std::string path);
    /// Once the requested screenshot's frame was drawn: "" when it was written, or the problem.
    std::optional<std::string> TakeScreenshotResult();

    /// How the logical screen sat in the output at the last Draw.
    const ScreenFit& Fit() const { return _fit; }
    size_t UploadedTextureCount() const { return _uploads.size(); }
    /// The pixel size a texture is uploaded at now, or none when it is not uploaded.
    std::optional<std::pair<int, int>> UploadedSize(const Texture& texture) const;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
        int width = 0;  // of the SDL texture
        int height = 0;
        bool fromSource = false;
        int outputWidth = 0;  // the output's size when it was decoded from the source
        int outputHeight = 0;
    };

    /// Draws the changes `_changes` found (or everything) into the kept picture, then copies it to
    /// the window.
    void DrawChanges(const DrawList& list);
    /// Whether a kept picture is ready at the output's size (made or remade as needed).
    bool KeepPicture(int width, int height);
    /// Clears the whole output; true when that also cleared the first pass, which fills the screen.
    bool Clear(const DrawList& list);
    /// Draws the passes; with `limit`, only inside it (output pixels) and only what reaches it.
    void DrawPasses(const DrawList& list, const SDL_Rect* limit, bool firstCleared);
    /// Marks what a command skipped this frame uses as still in use.
    void KeepInUse(const DrawList& list, const DrawCommand& command);
    /// The texture ready to draw at `drawn` output pixels across its whole width and height; nullptr
    /// when it cannot be drawn (or is too small to see and not yet decoded).
    SDL_Texture* Uploaded(const Texture& texture, Vector2 drawn);
    bool Resize(Upload& upload, int width, int height);
    bool DecodeFromSource(Upload& upload, const Texture& texture, Vector2 drawn);
    void DrawTriangles(const DrawList& list, const DrawCommand& command);
    void DrawUprightQuad(const UprightQuad& quad, SDL_Texture* texture);
    void DrawText(const DrawList& list, const DrawCommand& command);
    struct PlacedText {
        SDL_Texture* texture = nullptr;  // none: nothing to draw
        int x = 0, y = 0, width = 0, height = 0;  // output pixels
    };
    /// Where a text goes and its rendering.
    PlacedText PlaceText(const DrawList& list, const DrawCommand& command);
    void DropUnused();
    /// A one-pixel white texture, made when first needed.
    SDL_Texture* White();

    SDL_Renderer* _renderer;
    SdlTextCache& _texts;
    bool _software = false;  // SDL's own software renderer, not GL
    SDL_Texture* _white = nullptr;
    ScreenFit _fit{1, 1, 1, 1};
    uint64_t _frame = 0;
    std::unordered_map<uint64_t, Upload> _uploads;  // by texture uid
    std::unordered_set<uint64_t> _undecodable;      // texture uids whose file failed to decode
    std::vector<SDL_Vertex> _vertices;              // reused by every command
    std::optional<std::string> _screenshotPath;
    std::optional<std::string> _screenshotResult;
    FrameChanges _changes;
    bool _keepsInWindow = false;                  // the window's buffer keeps the picture itself
    std::unique_ptr<GlFramebuffer> _framebuffer;  // or this does, under other OpenGL
    std::vector<Rect> _bounds;      // output pixels of each command of the kept picture's list
    std::vector<Rect> _nextBounds;  // the same for the list being drawn
    RedrawRegion _region;
};

}  // namespace Engine
