#pragma once

#include <string>

#include "engine/core/ObjectId.h"

namespace Engine {

class Component;
class GameObject;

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
    /// How error lines name this object.
    virtual std::string Describe() const;
    /// This object as a scene object or as a component, or nullptr when it is the other kind.
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }

    /// The live object with this id, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    /// Whether listeners bound to the object with this id may still be called: it lives and its
    /// destruction has not begun.
    static bool Listens(ObjectId id) {
        const Object* object = Find(id);
        return object && object->_listening;
    }
    /// Number of live objects; tests use it to find leaks.
    static size_t LiveCount();

protected:
    /// No event calls a listener bound to this object from now on; its destruction is under way.
    void StopListening() { _listening = false; }

private:
    ObjectId _id;
    bool _listening = true;
};

}  // namespace Engine
