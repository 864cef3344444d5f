#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace Engine {

/// The run's preference store: a facade over the current engine context's, so code that reads
/// settings need not be handed one. The application creates and owns the store.
class Preferences {
public:
    /// Throws std::logic_error when the context has no store: silently dropping settings would be worse.
    static PreferenceStore& Store();
    static bool HasStore();
};

}  // namespace Engine
