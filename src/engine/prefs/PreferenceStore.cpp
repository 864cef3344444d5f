/*
 * A store being destroyed unhooks itself from the engine context.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/loop/EngineContext.h"

namespace Engine {

PreferenceStore::~PreferenceStore() {
    EngineContext::Unhook(this);
}

}  // namespace Engine
