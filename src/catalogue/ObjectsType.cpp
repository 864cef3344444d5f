/*
 * Turns an item into text through the engine's enumerator name lookup.
 */
#include "catalogue/ObjectsType.h"

namespace Checkpoint {

std::string ObjectsTypeName(ObjectsType type) {
    return Engine::EnumNameOf(type);
}

}  // namespace Checkpoint
