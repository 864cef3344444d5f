/*
 * Lets SDL's OpenGL renderer draw into an off-screen texture and copies the result to the window.
 * For hands out an object only when the renderer and its context can do this; Resize then has to
 * succeed before BeginDrawing redirects the drawing, and Show copies the picture across and leaves
 * the window bound. SDL queues its drawing and is not told of the GL calls made here, so these
 * three flush that queue before they switch targets.
 */
#include "engine/backends/sdl/GlFramebuffer.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string_view>

namespace Engine {

// Entry points looked up at run time through SDL; calling them needs the renderer's context to be
// current.
struct GlFramebuffer::Functions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    decltype(&glGenTextures) genTextures = nullptr;
    decltype(&glDeleteTextures) deleteTextures = nullptr;
    decltype(&glBindTexture) bindTexture = nullptr;
    decltype(&glTexImage2D) texImage2D = nullptr;
    decltype(&glGetIntegerv) getIntegerv = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    decltype(&glIsEnabled) isEnabled = nullptr;
    decltype(&glEnable) enable = nullptr;
    decltype(&glDisable) disable = nullptr;

    template <class F>
    static bool Load(F& into, const char* name) {
        into = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return into != nullptr;
    }
    // Stops at the first missing name and leaves the rest null, so the table is usable only after
    // true; For discards it otherwise.
    bool LoadAll() {
        return Load(genFramebuffers, "glGenFramebuffers") &&
               Load(deleteFramebuffers, "glDeleteFramebuffers") &&
               Load(bindFramebuffer, "glBindFramebuffer") &&
               Load(framebufferTexture2D, "glFramebufferTexture2D") &&
               Load(checkFramebufferStatus, "glCheckFramebufferStatus") &&
               Load(genTextures, "glGenTextures") && Load(deleteTextures, "glDeleteTextures") &&
               Load(bindTexture, "glBindTexture") && Load(texImage2D, "glTexImage2D") &&
               Load(getIntegerv, "glGetIntegerv") && Load(blitFramebuffer, "glBlitFramebuffer") &&
               Load(isEnabled, "glIsEnabled") && Load(enable, "glEnable") && Load(disable, "glDisable");
    }
};

// True only for the OpenGL renderer on X11 when Mesa's software rasterisers llvmpipe or softpipe
// do the drawing; whatever cannot be queried counts as no. The name is searched, not compared
// whole, because GL_RENDERER may carry further details.
bool GlFramebuffer::WindowKeepsItsPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    const char* video = SDL_GetCurrentVideoDriver();
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name) != "opengl" ||
        !video || std::string_view(video) != "x11" || !SDL_GL_GetCurrentContext())
        return false;
    auto getString = reinterpret_cast<decltype(&glGetString)>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER)) : nullptr;
    if (!name)
        return false;
    std::string_view rasteriser(name);
    return rasteriser.find("llvmpipe") != std::string_view::npos ||
           rasteriser.find("softpipe") != std::string_view::npos;
}

std::unique_ptr<GlFramebuffer> GlFramebuffer::For(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name) != "opengl" ||
        !SDL_GL_GetCurrentContext() || !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
        return nullptr;
    auto gl = std::make_unique<Functions>();
    if (!gl->LoadAll())
        return nullptr;
    return std::unique_ptr<GlFramebuffer>(new GlFramebuffer(renderer, std::move(gl)));
}

GlFramebuffer::GlFramebuffer(SDL_Renderer* renderer, std::unique_ptr<Functions> gl)
    : _renderer(renderer), _gl(std::move(gl)) {}

GlFramebuffer::~GlFramebuffer() {
    Release();
}

// Zeroing the names makes a second call do nothing and keeps Resize from taking its early return,
// so the next Resize builds afresh. The GL context must still be current, also when the destructor
// calls this.
void GlFramebuffer::Release() {
    if (_framebuffer)
        _gl->deleteFramebuffers(1, &_framebuffer);
    if (_colour)
        _gl->deleteTextures(1, &_colour);
    _framebuffer = 0;
    _colour = 0;
    _width = 0;
    _height = 0;
}

bool GlFramebuffer::Resize(int width, int height) {
    if (_framebuffer && width == _width && height == _height)
        return true;
    // Drawing still queued belongs to the old target, so it has to run before that target is
    // deleted.
    SDL_RenderFlush(_renderer);
    Release();
    // A texture given as BGRA, the byte order windows usually have, so the driver can pick the
    // window's own format and the blit stays a copy. SDL's binding of unit 0 is put back.
    GLint bound = 0;
    _gl->getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    _gl->genTextures(1, &_colour);
    _gl->bindTexture(GL_TEXTURE_2D, _colour);
    // No pixels are passed, so the contents are undefined until something is drawn: after a size
    // change the whole picture must be redrawn.
    _gl->texImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    nullptr);
    _gl->bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    _gl->genFramebuffers(1, &_framebuffer);
    _gl->bindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl->framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
    bool complete = _gl->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    _gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Release();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

void GlFramebuffer::BeginDrawing() {
    // Commands queued before this call go to whatever was bound then, not into the texture.
    SDL_RenderFlush(_renderer);
    _gl->bindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void GlFramebuffer::Show() {
    SDL_RenderFlush(_renderer);
    _gl->bindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    _gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test clips a blit too.
    bool scissored = _gl->isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissored)
        _gl->disable(GL_SCISSOR_TEST);
    // Both rectangles are the same, so pixels are copied one to one without scaling or flipping.
    _gl->blitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    if (scissored)
        _gl->enable(GL_SCISSOR_TEST);
    _gl->bindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace Engine
