/*
 * Numbers count up from 0 in one process-wide counter.
 */
#include "engine/core/TypeSlot.h"

namespace Engine {

size_t NextTypeSlot() {
    static size_t next = 0;
    return next++;
}

}  // namespace Engine
