// Must not compile in an engine service: backends sit beside the engine, not under it.
#include "engine/backends/sdl/SdlBackend.h"
