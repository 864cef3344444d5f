#pragma once

#include <memory>

struct SDL_Renderer;

namespace Engine {

/// An offscreen colour buffer that SDL's OpenGL renderer draws into in place of the window, then
/// copied to the window whole with one framebuffer blit. It lies the same way up as the window, so
/// the blit is a plain copy of the pixels: under a software GL that is a memory copy, where drawing
/// the picture as a texture would sample every pixel. What it holds stays between frames, which the
/// window's own buffer does not promise after a present.
///
/// SDL's renderer is not told: it draws as for the window while this buffer is bound, which it
/// never rebinds itself. Its queued drawing is flushed before every change of binding, and the
/// scissor test it set is restored after the blit.
class GlFramebuffer {
public:
    /// Whether the window's back buffer still holds the last frame after a present: Mesa's software
    /// rasterisers under X keep it in the client and copy it out to present. Such a window keeps the
    /// picture itself, and the blit would be the dearest part of a frame there.
    static bool WindowKeepsItsPixels(SDL_Renderer* renderer);
    /// None unless `renderer` is SDL's OpenGL renderer on a context with framebuffer objects.
    static std::unique_ptr<GlFramebuffer> For(SDL_Renderer* renderer);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// Makes the buffer `width` by `height` pixels (its content is then undefined); false when the
    /// driver refuses it.
    bool Resize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    /// What the renderer draws from now goes into this buffer.
    void BeginDrawing();
    /// Copies the buffer to the window; what the renderer draws from now goes to the window again.
    void Show();

private:
    struct Functions;
    GlFramebuffer(SDL_Renderer* renderer, std::unique_ptr<Functions> gl);
    void Release();

    SDL_Renderer* _renderer;
    std::unique_ptr<Functions> _gl;
    unsigned _framebuffer = 0;
    unsigned _colour = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace Engine
