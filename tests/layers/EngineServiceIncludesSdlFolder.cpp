// Must not compile in an engine service: SDL's own folder is the SDL backend's alone.
#include <SDL.h>
