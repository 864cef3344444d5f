#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace Engine {

/// The services the layers above the engine keep for one run (the player's profile, the analytics back
/// ends, ...), one per type, owned here and destroyed with the engine context, newest first.
class ContextServices {
public:
    ContextServices() = default;
    ~ContextServices() { Clear(); }
    ContextServices(const ContextServices&) = delete;
    ContextServices& operator=(const ContextServices&) = delete;

    /// The service of type T, made with its default constructor on first use.
    template <class T>
    T& Get() {
        if (T* found = Find<T>())
            return *found;
        return Attach(std::make_unique<T>());
    }
    /// The service of type T, or nullptr when none was made or attached.
    template <class T>
    T* Find() const {
        size_t slot = TypeSlot<T>();
        return slot < _slots.size() ? static_cast<T*>(_slots[slot]) : nullptr;
    }
    /// Makes `service` the one of type T (replacing any earlier one, which is destroyed) and returns it.
    template <class T>
    T& Attach(std::unique_ptr<T> service) {
        size_t slot = TypeSlot<T>();
        if (slot >= _slots.size())
            _slots.resize(slot + 1, nullptr);
        T& kept = *service;
        Forget(_slots[slot]);
        _slots[slot] = service.get();
        _owned.push_back(Owned{service.release(), [](void* p) { delete static_cast<T*>(p); }});
        return kept;
    }

    /// Destroys every service, newest first: a service may use an older one while it goes.
    void Clear();

private:
    struct Owned {
        void* service;
        void (*destroy)(void*);
    };

    void Forget(void* service);

    std::vector<void*> _slots;  // by TypeSlot
    std::vector<Owned> _owned;  // in the order made
};

}  // namespace Engine
