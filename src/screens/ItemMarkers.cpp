/*
 * Switches icons on or off to match a list of kinds, searching that list once for each marker.
 */
#include "screens/ItemMarkers.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Checkpoint::Windows {

void ShowMarkers(const std::vector<Engine::Ref<ProhibitedItem>>& markers,
                 const std::vector<ItemType>& prohibited) {
    for (const Engine::Ref<ProhibitedItem>& ref : markers) {
        ProhibitedItem* marker = ref.Get();
        if (!marker)
            continue;
        // Duplicate kinds make no difference, and an empty list hides all the markers.
        bool shown = std::find(prohibited.begin(), prohibited.end(), marker->Type) != prohibited.end();
        marker->Owner().SetActive(shown);
    }
}

}  // namespace Checkpoint::Windows
