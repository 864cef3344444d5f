#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

/// The process-wide preference store. The application creates and owns the store and points
/// this at it; code that reads settings need not be handed one.
class Preferences {
public:
    /// Throws std::logic_error when no store is set: silently dropping settings would be worse.
    static PreferenceStore& Store();
    /// Does not take ownership; pass nullptr before destroying the store.
    static void SetStore(PreferenceStore* store);
    static bool HasStore();
};

}  // namespace Engine
