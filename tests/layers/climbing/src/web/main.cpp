// The browser's entry reaches past the game's top layer.
#include "app/GameInspection.h"
#include "gameplay/GameController.h"
