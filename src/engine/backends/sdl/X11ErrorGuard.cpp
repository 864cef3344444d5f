/*
 * Replaces Xlib's two process-wide error callbacks, so that losing the game's window or the
 * display connection ends the game in order. Install looks up Xlib's functions at run time and
 * fills the file-level variables that the callbacks read. DestroyWindow uses the same variables to
 * collect late errors. Without SDL's X11 driver, Install does nothing and DestroyWindow only
 * destroys the window.
 */
#include "engine/backends/sdl/X11ErrorGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "engine/device/Application.h"
#include "engine/prefs/Preferences.h"

namespace Engine {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IOErrorHandler = int (*)(Display*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using Sync = int (*)(Display*, Bool);

// Xlib calls its handlers without a context pointer: what they need lives here.
ErrorHandler previousHandler = nullptr;
XID gameWindow = 0;
Display* gameDisplay = nullptr;
Sync sync = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    bool ours = error->resourceid == gameWindow;
    if (ours && (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        Application::Quit();
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

[[noreturn]] int OnConnectionLost(Display*) {
    // Xlib ends the process when this returns; nothing may touch the display any more.
    if (Preferences::HasStore() && Preferences::Store().HasPendingChanges())
        Preferences::Store().Save();
    // _exit skips exit handlers and static destructors, which might still use the lost display.
    _exit(0);
}
}  // namespace

void X11ErrorGuard::Install(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // RTLD_NOLOAD gives a handle only if the library is already in the process, and null
    // otherwise.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib)
        return;
    auto setError = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
    auto setIOError = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
    if (setError && setIOError) {
        // Set before the handlers go in, so that OnError can already recognise the window on its
        // first call.
        gameWindow = info.info.x11.window;
        gameDisplay = info.info.x11.display;
        ErrorHandler before = setError(&OnError);
        // On a second Install the handler handed back is OnError itself; storing it would make
        // OnError call itself without end.
        if (before != &OnError)
            previousHandler = before;
        setIOError(&OnConnectionLost);
    }
    dlclose(xlib);  // only drops the reference taken above: SDL keeps Xlib loaded
}

void X11ErrorGuard::DestroyWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
    // XSync returns once the server has handled every request sent so far, so their errors reach
    // OnError here; False keeps queued events.
    if (gameDisplay && sync)
        sync(gameDisplay, False);
    gameDisplay = nullptr;
}
#else
void X11ErrorGuard::Install(SDL_Window*) {}

void X11ErrorGuard::DestroyWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
}
#endif

}  // namespace Engine
