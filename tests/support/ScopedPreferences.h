#pragma once

#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"

namespace Testing {

/// Points the current engine context's preference store at a fresh in-memory one for its lifetime,
/// so each test starts from a fresh install.
class ScopedPreferences {
public:
    ScopedPreferences() { Engine::EngineContext::Current().preferences = &_store; }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    Engine::MemoryPreferenceStore& Store() { return _store; }

private:
    Engine::MemoryPreferenceStore _store;
};

}  // namespace Testing
