// The desktop window's manners: its icon, the place and size it reopens at, and the full screen.

#include <SDL.h>
#include <SDL_image.h>

#include <exception>
#include <string>

#include "engine/assets/ReadWholeFile.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
/// Large enough for a sharp icon in a task bar, small enough to rasterise in no time at start-up.
constexpr int kIconHeight = 128;

bool IsFullScreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}
}  // namespace

void SdlBackend::SetIcon(const std::filesystem::path& svg) {
    std::string bytes;
    try {
        bytes = ReadWholeFile(svg);
    } catch (const std::exception& error) {
        Log::Warning(std::string("The window keeps the system's icon: ") + error.what());
        return;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Width 0 keeps the picture's own proportions.
    SDL_Surface* icon = stream ? IMG_LoadSizedSVG_RW(stream, 0, kIconHeight) : nullptr;
    if (stream)
        SDL_RWclose(stream);
    if (!icon) {
        Log::Warning("The window keeps the system's icon: " + svg.string() + " cannot be drawn: " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(_window.get(), icon);
    SDL_FreeSurface(icon);
}

void SdlBackend::RestorePlacement() {
    if (_placementFile.empty())
        return;
    _placement = WindowPlacement::Read(_placementFile);
    if (!_placement)
        return;
    // Only a place on a screen that is still there: a screen unplugged since would hide the window.
    SDL_Rect screen{};
    SDL_Rect wanted{_placement->x, _placement->y, _placement->width, _placement->height};
    SDL_Rect overlap{};
    bool visible = false;
    for (int i = 0; i < SDL_GetNumVideoDisplays() && !visible; ++i)
        visible = SDL_GetDisplayBounds(i, &screen) == 0 && SDL_IntersectRect(&wanted, &screen, &overlap) &&
                  overlap.w >= 64 && overlap.h >= 64;
    SDL_SetWindowSize(_window.get(), _placement->width, _placement->height);
    if (visible)
        SDL_SetWindowPosition(_window.get(), _placement->x, _placement->y);
}

void SdlBackend::NotePlacement() {
    if (_placementFile.empty() || IsFullScreen(_window.get()) ||
        (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
        return;
    WindowPlacement placement;
    SDL_GetWindowPosition(_window.get(), &placement.x, &placement.y);
    SDL_GetWindowSize(_window.get(), &placement.width, &placement.height);
    _placement = placement;
}

void SdlBackend::SavePlacement() const {
    if (!_placementFile.empty() && _placement)
        _placement->Write(_placementFile);
}

void SdlBackend::ToggleFullScreen() {
    Uint32 mode = IsFullScreen(_window.get()) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window.get(), mode) != 0)
        Log::Warning(std::string("Cannot switch the full screen: ") + SDL_GetError());
    UpdateGeometry();
    _renderer->ForgetShownFrame();
}

bool SdlBackend::IsUnseen() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

}  // namespace Engine
