/*
 * Turns a window id into readable text using the header's name table.
 */
#include "screens/WindowType.h"

namespace Checkpoint {

std::string WindowTypeName(int32_t id) {
    return Engine::EnumNameOf(kWindowTypeNames, id);
}

}  // namespace Checkpoint
