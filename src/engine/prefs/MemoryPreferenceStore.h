#pragma once

#include <cstddef>

#include "engine/prefs/CachedPreferenceStore.h"

namespace Engine {

/// A store that lives only as long as the object; tests use it to see what code writes and saves.
class MemoryPreferenceStore : public CachedPreferenceStore {
public:
    bool Save() override;
    bool IsWritable() const override { return true; }
    /// How many times Save() was called, so tests can check that writes are saved at once.
    size_t SaveCount() const { return _saveCount; }

private:
    size_t _saveCount = 0;
};

}  // namespace Engine
