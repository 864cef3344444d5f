#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/HookErrors.h"
#include "engine/core/Object.h"

namespace Engine {

/// An ordered list of listeners, raised synchronously.
///
/// | situation during Raise                    | effect on this raise         |
/// |-------------------------------------------|------------------------------|
/// | listener added                            | not called (next raise only) |
/// | listener removed (not yet called)         | still called (snapshot)      |
/// | owner of a bound listener being destroyed | never called again           |
/// | the event itself destroyed                | the rest of the snapshot runs|
/// | a listener throws                         | one error line; the rest run |
///
/// A listener bound to an object (`Add(this, &T::Handler)`) is removable by the same pair and is
/// skipped from the moment that object's destruction begins, even if it never removed itself.
template <class... Args>
class Event {
public:
    using ListenerId = uint64_t;
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a free listener; returns an id for `Remove(ListenerId)`.
    ListenerId Add(Function function) { return Push(std::move(function), ObjectId{}, nullptr, {}); }

    /// Adds `owner->method` as a listener; it is never called once `owner`'s destruction has begun.
    template <class T>
    ListenerId Add(T* owner, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<Object, T>, "bound listeners belong to engine objects");
        return Push([owner, method](Args... args) { (owner->*method)(args...); }, owner->Id(), owner,
                    KeyOf(method));
    }

    /// Removes the most recently added listener bound to this owner and method, if any.
    template <class T>
    void Remove(T* owner, void (T::*method)(Args...)) {
        MethodKey key = KeyOf(method);
        for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->method == key) {
                _listeners.erase(std::next(it).base());
                return;
            }
        }
    }

    void Remove(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if ((*it)->id == id) {
                _listeners.erase(it);
                return;
            }
        }
    }

    /// Removes every listener bound to `owner`.
    void RemoveAll(const Object* owner) {
        std::erase_if(_listeners, [owner](const auto& listener) { return listener->owner == owner; });
    }

    void Clear() { _listeners.clear(); }
    /// Listeners that can still be called: those of destroyed owners no longer count.
    bool HasListeners() const { return ListenerCount() != 0; }
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                                 [](const auto& listener) { return !IsGone(*listener); }));
    }

    /// Calls every listener in the order added, over the list as it was when the raise started.
    void Raise(Args... args) {
        if (_listeners.empty())
            return;
        // Nothing of `this` is touched after the snapshot is taken: a listener may destroy the event's owner.
        Snapshot snapshot;
        snapshot.listeners.assign(_listeners.begin(), _listeners.end());
        for (const auto& listener : snapshot.listeners) {
            if (IsGone(*listener))
                continue;
            CallGuarded(listener->ownerId, [&listener, &args...] { listener->function(args...); });
        }
    }

private:
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Listener {
        Function function;
        ObjectId ownerId;
        const Object* owner;
        MethodKey method;
        ListenerId id;
    };

    using List = std::vector<std::shared_ptr<const Listener>>;

    /// A raise's copy of the listeners in a buffer kept from earlier raises, so raising allocates
    /// nothing once the buffers have grown; nested raises each take their own.
    struct Snapshot {
        Snapshot() {
            if (!Spare().empty()) {
                listeners = std::move(Spare().back());
                Spare().pop_back();
            }
        }
        ~Snapshot() {
            listeners.clear();  // the listeners' captures are not kept alive by a spare buffer
            Spare().push_back(std::move(listeners));
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;

        static std::vector<List>& Spare() {
            thread_local std::vector<List> spare;
            return spare;
        }

        List listeners;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey), "member function pointer larger than expected");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    static bool IsGone(const Listener& listener) {
        return listener.owner && !Object::Listens(listener.ownerId);
    }

    ListenerId Push(Function function, ObjectId ownerId, const Object* owner, MethodKey method) {
        // Owners that died without removing themselves are dropped here, so a long-lived event whose
        // listeners come and go does not grow without end.
        std::erase_if(_listeners, [](const auto& listener) { return IsGone(*listener); });
        ListenerId id = ++_nextId;
        _listeners.push_back(
            std::make_shared<const Listener>(Listener{std::move(function), ownerId, owner, method, id}));
        return id;
    }

    std::vector<std::shared_ptr<const Listener>> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace Engine
