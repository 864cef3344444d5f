#pragma once

struct SDL_Window;

namespace Engine {

/// A window destroyed from outside (another program, a window manager gone wrong) makes every later
/// X request about it fail with BadWindow, and Xlib's default answer is to print the error and end
/// the process with status 1. With the guard, such errors about the game's own window ask the game
/// to quit as a closed window does (progress saved, status 0); a lost connection to the X server
/// saves the progress and ends with status 0; any other error goes to the handler there was before.
///
/// Xlib's handlers are process-wide, so the guard is too. It finds Xlib in the process (SDL loads it)
/// rather than linking it, and does nothing off X11.
class X11ErrorGuard {
public:
    static void Install(SDL_Window* window);
    /// Destroys the window and waits for the X server's answers while the guard still stands: SDL
    /// puts Xlib's default handler back before it closes the display, and a request about a window
    /// already gone would otherwise be answered with an error only then.
    static void DestroyWindow(SDL_Window* window);
};

}  // namespace Engine
