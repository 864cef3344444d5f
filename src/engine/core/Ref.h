#pragma once

#include "engine/core/Object.h"

namespace Engine {

/// Untyped weak handle; the typed `Ref<T>` is what code uses.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* object) : _id(object ? object->Id() : ObjectId{}), _object(object) {}

    /// The target, or nullptr once it has been destroyed (or if none was set).
    Object* GetObject() const { return Object::IsAlive(_id) ? _object : nullptr; }
    ObjectId Id() const { return _id; }
    void Reset(Object* object = nullptr) { *this = RefBase(object); }

private:
    ObjectId _id;
    Object* _object = nullptr;
};

/// Weak handle to an engine object of type T. Reads as none once the target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* object) : RefBase(object) {}  // NOLINT: implicit like a pointer

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace Engine
