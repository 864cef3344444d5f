#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

/// The "keep the first, a later duplicate destroys its own object" rule for components that must be
/// unique in the application.
template <class T>
class SingleInstance {
public:
    /// Records `self` if no live instance exists and returns true; otherwise destroys `self`'s object
    /// (at the end of the frame) and returns false.
    static bool Claim(T& self) {
        T* live = _instance.Get();
        // An instance already on its way out does not count: its replacement takes over.
        if (live && live->Owner().IsDestroyPending())
            live = nullptr;
        if (live && live != &self) {
            Destroy(&self.Owner());
            return false;
        }
        _instance = &self;
        return true;
    }
    /// The live instance, or nullptr.
    static T* Get() { return _instance.Get(); }

private:
    static inline Ref<T> _instance;
};

}  // namespace Engine
