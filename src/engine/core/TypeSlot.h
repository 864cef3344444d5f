#pragma once

#include <cstddef>

namespace Engine {

/// A small dense number per type, handed out on first use, so a context can keep one entry per type in
/// a vector and find it without a map. The numbers name types, not state, so they are the same for
/// every context.
size_t NextTypeSlot();

template <class T>
size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace Engine
