// Must not compile in an engine service: only the SDL backend sees SDL, by either of its header forms.
#include <SDL2/SDL.h>
