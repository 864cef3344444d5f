/*
 * Looks a kind up in kItemTypeNames and falls back to its decimal number if no entry matches.
 */
#include "gameplay/ItemType.h"

namespace Checkpoint {

std::string ItemTypeName(ItemType type) {
    for (const Engine::EnumName& entry : kItemTypeNames)
        if (entry.value == static_cast<int32_t>(type)) return std::string(entry.name);
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Checkpoint
