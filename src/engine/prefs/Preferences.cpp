#include "engine/prefs/Preferences.h"

#include <stdexcept>

namespace Engine {

namespace {
PreferenceStore* g_store = nullptr;
}  // namespace

PreferenceStore& Preferences::Store() {
    if (!g_store)
        throw std::logic_error(
            "Preferences::Store() called before a store was set with Preferences::SetStore()");
    return *g_store;
}

void Preferences::SetStore(PreferenceStore* store) {
    g_store = store;
}

bool Preferences::HasStore() {
    return g_store != nullptr;
}

}  // namespace Engine
