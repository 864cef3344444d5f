/*
 * Looks an id up in kWindowTypeNames and falls back to its decimal digits.
 */
#include "app/WindowType.h"

#include <string>

namespace Checkpoint {

std::string WindowTypeName(int32_t id) {
    for (const Engine::EnumName& entry : kWindowTypeNames)
        if (entry.value == id) return std::string(entry.name);
    return std::to_string(id);
}

}  // namespace Checkpoint
