// Must not compile in an engine service: only the SDL backend sees SDL.
#include <SDL.h>
