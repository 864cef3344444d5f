#pragma once

#include "catalogue/PlaneConfig.h"

namespace Checkpoint::Windows {

/// What the game screen is opened with: the plane whose ranges make the day.
struct GameWindowParameters {
    PlaneConfig planeConfig;
};

}  // namespace Checkpoint::Windows
