// Must not compile in the studio library: the game is above it.
#include "gameplay/GameController.h"
