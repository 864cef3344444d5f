#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeSlot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// The components that must be unique in a run (the window manager, the day's controller, ...), one per
/// type, held weakly: each reads as none once its component is destroyed. Kept by the engine context.
class UniqueComponents {
public:
    /// The live instance of T, or nullptr.
    template <class T>
    T* Get() const {
        size_t slot = TypeSlot<T>();
        return slot < _slots.size() ? static_cast<T*>(_slots[slot].Get()) : nullptr;
    }

    /// The first one stays: records `self` if no live instance exists and returns true; otherwise
    /// destroys `self`'s object (at the end of the frame) and returns false. An instance already on its
    /// way out does not count: its replacement takes over.
    template <class T>
    bool Claim(T& self) {
        T* live = Get<T>();
        if (live && live->Owner().IsDestroyPending())
            live = nullptr;
        if (live && live != &self) {
            Destroy(&self.Owner());
            return false;
        }
        Register(self);
        return true;
    }

    /// The newest one is the instance.
    template <class T>
    void Register(T& self) {
        size_t slot = TypeSlot<T>();
        if (slot >= _slots.size())
            _slots.resize(slot + 1);
        _slots[slot] = Ref<Object>(&self);
    }

private:
    std::vector<Ref<Object>> _slots;  // by TypeSlot
};

}  // namespace Engine
