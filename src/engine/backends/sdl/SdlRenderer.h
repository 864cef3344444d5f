#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenFit.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class SdlTextCache;
class Texture;
struct DrawCommand;

/// Draws draw lists with an SDL_Renderer at the output's full pixel size (the drawable size, not
/// the window's, so high-density screens stay sharp), the logical screen letterboxed in it.
/// Textures are uploaded when first drawn and again when their version changes; uploads and
/// rendered texts that have not been drawn for a while are dropped.
class SdlRenderer final : public Renderer {
public:
    /// Borrows the SDL renderer and the text cache; both must outlive this.
    SdlRenderer(SDL_Renderer* renderer, SdlTextCache& texts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws, writes a requested screenshot, presents.
    void Render(const DrawList& list) override;
    void Draw(const DrawList& list);
    void Present();

    /// The pixel under a logical position in what has been drawn and not yet presented.
    Color32 ReadPixel(Vector2 logical) const;
    /// Writes the whole output as drawn so far to a PNG file; returns the problem, or "" when written.
    std::string SaveScreenshot(const std::string& path) const;
    /// The next Render writes a screenshot before presenting.
    void RequestScreenshot(std::string path);
    /// Once the requested screenshot's frame was drawn: "" when it was written, or the problem.
    std::optional<std::string> TakeScreenshotResult();

    /// How the logical screen sat in the output at the last Draw.
    const ScreenFit& Fit() const { return _fit; }
    size_t UploadedTextureCount() const { return _uploads.size(); }

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    void ClearOutside(const DrawList& list);
    SDL_Texture* Uploaded(const Texture& texture);
    void DrawTriangles(const DrawList& list, const DrawCommand& command);
    void DrawText(const DrawList& list, const DrawCommand& command);
    void DropUnused();

    SDL_Renderer* _renderer;
    SdlTextCache& _texts;
    ScreenFit _fit{1, 1, 1, 1};
    uint64_t _frame = 0;
    std::unordered_map<uint64_t, Upload> _uploads;  // by texture uid
    std::vector<SDL_Vertex> _vertices;              // reused by every command
    std::optional<std::string> _screenshotPath;
    std::optional<std::string> _screenshotResult;
};

}  // namespace Engine
