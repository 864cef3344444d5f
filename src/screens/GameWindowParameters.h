#pragma once

#include "lobby/PlaneConfig.h"

namespace Checkpoint::Windows {

/// What the game screen is opened with: the plane whose ranges make the day.
struct GameWindowParameters {
    Lobby::PlaneConfig planeConfig;
};

}  // namespace Checkpoint::Windows
