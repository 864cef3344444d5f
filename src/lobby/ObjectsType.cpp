/*
 * Turns an ObjectsType into its enum name, which serves both as a store entry's object name and as
 * its sprite's key.
 */
#include "lobby/ObjectsType.h"

namespace Checkpoint::Lobby {

std::string ObjectsTypeName(ObjectsType type) {
    return Engine::EnumNameOf(type);
}

}  // namespace Checkpoint::Lobby
