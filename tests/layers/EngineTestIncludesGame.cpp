// Must not compile in the engine's tests: they test the engine without the game above it.
#include "gameplay/GameController.h"
