// Climbs: the profile reaches up to the lobby.
#pragma once
#include "lobby/LobbyWindow.h"
