// Must not compile in the engine's tests: the game's test support plays the game.
#include "game-support/HeadlessGame.h"
