/*
 * Looks the store up on each call and caches nothing; HasStore checks that a context exists before
 * asking for it.
 */
#include "engine/prefs/Preferences.h"

#include "engine/loop/EngineContext.h"

namespace Engine {

PreferenceStore& Preferences::Store() {
    return EngineContext::Current().Required(EngineContext::Current().preferences, "preference store");
}

bool Preferences::HasStore() {
    return EngineContext::Exists() && EngineContext::Current().preferences != nullptr;
}

}  // namespace Engine
