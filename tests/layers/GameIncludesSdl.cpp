// Must not compile in the game: SDL is the SDL backend's alone.
#include <SDL2/SDL_events.h>
