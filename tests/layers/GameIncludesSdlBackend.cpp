// Must not compile in the game: the game runs on the engine's interfaces; only the binary's entry
// file picks a backend.
#include "engine/backends/sdl/SdlBackend.h"
