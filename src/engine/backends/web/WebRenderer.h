#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/backends/web/WebTextCache.h"
#include "engine/core/math/Rect.h"
#include "engine/render/FrameChanges.h"
#include "engine/render/RedrawRegion.h"
#include "engine/render/Renderer.h"
#include "engine/render/RepeatedFrameCheck.h"
#include "engine/render/ScreenFit.h"

namespace Engine {

class Texture;
struct DrawCommand;
class DrawList;

/// Draws draw lists with WebGL 2 into the canvas's drawing buffer (CSS size times the device pixel
/// ratio, so dense phone screens stay sharp), the logical screen letterboxed in it. One shader draws
/// every triangle run (sprites, meshes, flat colour) and every text; a pass's viewport and a
/// command's clip are scissor rectangles. Textures are uploaded when first drawn and again when their
/// version changes; uploads and texts not drawn for a while are dropped. A frame that would draw what
/// the canvas already shows is not drawn (the browser keeps showing the canvas as it was), nor one
/// drawn while `holding` says its pictures are not ready yet.
///
/// The picture is kept in a multisampled framebuffer object the size of the drawing buffer, and a
/// frame draws again only where its changed commands were and are, clipped there: what does not move
/// stays drawn. Each frame then resolves the kept picture and copies it into the canvas (the canvas
/// itself has no samples, so the picture is smoothed as a multisampled canvas would be). Where the
/// framebuffer cannot be made every frame is drawn whole into the canvas.
class WebRenderer final : public Renderer {
public:
    /// Needs the WebGL 2 context current; throws std::runtime_error when its shader does not build.
    WebRenderer();
    ~WebRenderer() override;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    /// The drawing buffer's size in pixels, as the backend set it for this frame.
    void SetOutputSize(int width, int height);
    void Render(const DrawList& list) override;
    /// A frame for which `holding` returns true is not drawn: the canvas keeps what it shows.
    void HoldFramesWhile(std::function<bool(const DrawList&)> holding) { _holding = std::move(holding); }
    /// How many frames have been drawn into the canvas.
    uint64_t DrawnFrames() const { return _frame; }
    bool HasShownAFrame() const override { return _frame > 0; }

    const ScreenFit& Fit() const { return _fit; }
    size_t UploadedTextureCount() const { return _uploads.size(); }

private:
    struct Upload {
        unsigned texture = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    struct PlacedText {
        unsigned texture = 0;  // none: nothing to draw
        float x = 0, y = 0, width = 0, height = 0;  // output pixels, from the top left
    };

    /// Whether the kept picture is ready at the output's size (made or remade as needed).
    bool KeepPicture();
    /// Whether the picture made for the last frame proved incomplete; then it is gone and frames draw whole.
    bool KeptPictureRefused();
    void ReleasePicture();
    /// Draws the passes; with `limit`, only inside it (output pixels) and only what reaches it.
    void DrawPasses(const DrawList& list, const Rect* limit);
    void KeepInUse(const DrawList& list, const DrawCommand& command);
    PlacedText PlaceText(const DrawList& list, const DrawCommand& command);
    unsigned Uploaded(const Texture& texture);
    /// Maps logical positions (or, for texts, output pixels) to clip space.
    void UseLogicalSpace();
    void UseOutputSpace();
    void Scissor(float x, float y, float width, float height);
    void DrawTriangles(const DrawList& list, const DrawCommand& command);
    void DrawText(const DrawList& list, const DrawCommand& command);
    void DropUnused();

    int _width = 1;
    int _height = 1;
    ScreenFit _fit{1, 1, 1, 1};
    uint64_t _frame = 0;
    unsigned _program = 0;
    int _mapLocation = -1;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _white = 0;
    RepeatedFrameCheck _repeats;
    std::function<bool(const DrawList&)> _holding;
    WebTextCache _texts;
    std::unordered_map<uint64_t, Upload> _uploads;  // by texture uid
    FrameChanges _changes;
    unsigned _keptFramebuffer = 0;  // the kept picture: multisampled colour, the drawing buffer's size
    unsigned _keptColour = 0;
    unsigned _resolvedFramebuffer = 0;  // its samples resolved, for the canvas to be copied from
    unsigned _resolvedColour = 0;
    int _keptWidth = 0;
    int _keptHeight = 0;
    bool _keepingFails = false;     // the context refused the framebuffer once: draw whole
    bool _keptUnchecked = false;    // made for the last frame; whether it is complete is not yet asked
    std::vector<Rect> _bounds;      // output pixels of each command of the kept picture's list
    std::vector<Rect> _nextBounds;  // the same for the list being drawn
    RedrawRegion _region;
};

}  // namespace Engine
