#pragma once

#include "engine/core/Object.h"

namespace Engine {

struct RefField;

/// Untyped weak handle; the typed `Ref<T>` is what code uses. Only a typed handle, or a field visitor
/// through the field's checked setter, can point one at something, so a `Ref<T>` never holds another type.
class RefBase {
public:
    /// The target, or nullptr once it has been destroyed (or if none was set).
    Object* GetObject() const { return Object::IsAlive(_id) ? _object : nullptr; }
    ObjectId Id() const { return _id; }

protected:
    RefBase() = default;
    explicit RefBase(Object* object) : _id(object ? object->Id() : ObjectId{}), _object(object) {}
    void Reset(Object* object) { *this = RefBase(object); }

private:
    friend struct RefField;

    ObjectId _id;
    Object* _object = nullptr;
};

/// Weak handle to an engine object of type T. Reads as none once the target is destroyed.
/// Two handles are equal when they were pointed at the same object, alive or not.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* object) : RefBase(object) {}  // NOLINT: implicit like a pointer

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(T* object = nullptr) { RefBase::Reset(object); }
    bool operator==(const Ref& other) const { return Id() == other.Id(); }
    /// Against a pointer, a dead handle reads as none, like Get().
    bool operator==(const T* other) const { return Get() == other; }
};

}  // namespace Engine
