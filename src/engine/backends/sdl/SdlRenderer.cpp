#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlTextCache.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// Uploads and texts not drawn for this many frames are dropped; checked every kTrimInterval frames.
constexpr uint64_t kKeepFrames = 120;
constexpr uint64_t kTrimInterval = 60;

Uint8 Byte(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Rect ToPixels(Rect rect) {
    int left = static_cast<int>(std::lround(rect.x));
    int top = static_cast<int>(std::lround(rect.y));
    int right = static_cast<int>(std::lround(rect.XMax()));
    int bottom = static_cast<int>(std::lround(rect.YMax()));
    return {left, top, right - left, bottom - top};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlTextCache& texts) : _renderer(renderer), _texts(texts) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [uid, upload] : _uploads)
        SDL_DestroyTexture(upload.texture);
}

void SdlRenderer::Render(const DrawList& list) {
    Draw(list);
    if (_screenshotPath) {
        _screenshotResult = SaveScreenshot(*_screenshotPath);
        _screenshotPath.reset();
    }
    Present();
}

void SdlRenderer::Draw(const DrawList& list) {
    ++_frame;
    int width = 1;
    int height = 1;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    _fit = ScreenFit(width, height, Input::ScreenWidth(), Input::ScreenHeight());

    ClearOutside(list);

    for (const DrawPass& pass : list.Passes()) {
        SDL_Rect clip = ToPixels(_fit.ToOutputRect(pass.viewport));
        if (clip.w <= 0 || clip.h <= 0)
            continue;
        SDL_RenderSetClipRect(_renderer, &clip);
        if (pass.clearColor) {
            const Color& c = *pass.clearColor;
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
            SDL_RenderFillRect(_renderer, &clip);
        }
        SDL_Rect current = clip;
        for (const DrawCommand& command : list.CommandsOf(pass)) {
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
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frame % kTrimInterval == 0)
        DropUnused();
}

void SdlRenderer::ClearOutside(const DrawList& list) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    Rect screen{0, 0, static_cast<float>(Input::ScreenWidth()), static_cast<float>(Input::ScreenHeight())};
    std::span<const DrawPass> passes = list.Passes();
    bool firstPassCovers = !passes.empty() && passes[0].clearColor && passes[0].viewport == screen;
    if (!firstPassCovers) {
        SDL_RenderClear(_renderer);
        return;
    }
    // The first pass fills the logical screen: only the bars around it are left to clear, which
    // saves a whole-screen fill every frame with the software renderer.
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
}

void SdlRenderer::Present() {
    SDL_RenderPresent(_renderer);
}

SDL_Texture* SdlRenderer::Uploaded(const Texture& texture) {
    Upload& upload = _uploads[texture.Uid()];
    if (!upload.texture) {
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           texture.Width(), texture.Height());
        if (!upload.texture) {
            _uploads.erase(texture.Uid());
            return nullptr;
        }
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    }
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
    SDL_Texture* texture = command.texture ? Uploaded(*command.texture) : nullptr;
    if (command.texture && !texture)
        return;

    std::span<const DrawVertex> vertices = list.VerticesOf(command);
    _vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const DrawVertex& v = vertices[i];
        Vector2 at = _fit.ToOutput(v.position);
        _vertices[i] = SDL_Vertex{{at.x, at.y},
                                  {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                  {v.uv.x, v.uv.y}};
    }
    if (texture)
        SDL_SetTextureBlendMode(texture, ToSdl(command.blend));
    else
        SDL_SetRenderDrawBlendMode(_renderer, ToSdl(command.blend));
    std::span<const int32_t> indices = list.IndicesOf(command);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const DrawList& list, const DrawCommand& command) {
    const TextRun& run = list.TextOf(command);
    auto pixelSize = static_cast<int>(std::lround(run.fontSize * _fit.Scale()));
    Rect area = _fit.ToOutputRect(run.rect);
    auto wrapWidth = static_cast<int>(std::floor(area.width));
    int horizontal = HorizontalPart(run.alignment);
    const SdlTextCache::Entry* text =
        _texts.Get(run.text, pixelSize, run.bold, wrapWidth, horizontal, _frame);
    if (!text)
        return;

    // Whole output pixels, so glyphs land one texel to one pixel.
    float x = area.x + (area.width - static_cast<float>(text->width)) * 0.5f * static_cast<float>(horizontal);
    float y = area.y + (area.height - static_cast<float>(text->height)) * 0.5f *
                           static_cast<float>(VerticalPart(run.alignment));
    SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text->width,
                    text->height};
    SDL_SetTextureColorMod(text->texture, Byte(run.color.r), Byte(run.color.g), Byte(run.color.b));
    SDL_SetTextureAlphaMod(text->texture, Byte(run.color.a));
    SDL_RenderCopy(_renderer, text->texture, nullptr, &target);
}

void SdlRenderer::DropUnused() {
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

Color32 SdlRenderer::ReadPixel(Vector2 logical) const {
    Vector2 at = _fit.ToOutput(logical);
    SDL_Rect pixel{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)), 1, 1};
    Color32 color;
    SDL_RenderReadPixels(_renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &color,
                         static_cast<int>(sizeof(Color32)));
    return color;
}

std::string SdlRenderer::SaveScreenshot(const std::string& path) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return std::string("cannot make the screenshot: ") + SDL_GetError();
    std::string problem;
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) !=
        0)
        problem = std::string("cannot read the frame: ") + SDL_GetError();
    else if (IMG_SavePNG(surface, path.c_str()) != 0)
        problem = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return problem;
}

void SdlRenderer::RequestScreenshot(std::string path) {
    _screenshotPath = std::move(path);
    _screenshotResult.reset();
}

std::optional<std::string> SdlRenderer::TakeScreenshotResult() {
    std::optional<std::string> result = std::move(_screenshotResult);
    _screenshotResult.reset();
    return result;
}

}  // namespace Engine
