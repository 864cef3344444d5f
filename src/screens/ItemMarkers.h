#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/ItemType.h"
#include "gameplay/ProhibitedItem.h"

namespace Checkpoint::Windows {

/// Activates each marker whose kind is in `prohibited` and deactivates the others, in list order;
/// the game screen and the prohibited-items pop-up both show the day's kinds this way.
void ShowMarkers(const std::vector<Engine::Ref<ProhibitedItem>>& markers,
                 const std::vector<ItemType>& prohibited);

}  // namespace Checkpoint::Windows
