/*
 * Save counts each call, even with nothing pending, and always succeeds.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace Engine {

bool MemoryPreferenceStore::Save() {
    ++_saveCount;
    MarkSaved();
    return true;
}

}  // namespace Engine
