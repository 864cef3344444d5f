#pragma once

#include "engine/core/ObjectId.h"

namespace Engine {

/// Base of everything that weak handles may point at (scene objects and components).
/// Constructing one takes a slot in the process-wide registry; destroying it frees the slot and
/// bumps the slot's generation, which turns every handle to it into none.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    /// The live object with this id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    /// Number of live objects; tests use it to find leaks.
    static size_t LiveCount();

private:
    ObjectId _id;
};

}  // namespace Engine
