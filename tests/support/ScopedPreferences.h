#pragma once

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"

namespace Testing {

/// Points the process-wide preference store at a fresh in-memory one for its lifetime, then puts the
/// previous one back, so each test starts from a fresh install.
class ScopedPreferences {
public:
    ScopedPreferences()
        : _previous(Engine::Preferences::HasStore() ? &Engine::Preferences::Store() : nullptr) {
        Engine::Preferences::SetStore(&_store);
    }
    ~ScopedPreferences() { Engine::Preferences::SetStore(_previous); }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    Engine::MemoryPreferenceStore& Store() { return _store; }

private:
    Engine::MemoryPreferenceStore _store;
    Engine::PreferenceStore* _previous;
};

}  // namespace Testing
