#pragma once

#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeCopier.h"

namespace Engine {

/// Copies `original` (a template or a live object) under `parent`, or as a root of the current scene
/// when `parent` is nullptr. If the copy is active its creation hooks have run when this returns.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

/// The same for a component: returns the matching component of the copy.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, GameObject* parent = nullptr) {
    const GameObject& source = original.Owner();
    size_t index = 0;
    while (source.ComponentAt(index) != &original) ++index;
    ObjectId copyId = Instantiate(source, parent)->Id();
    // A creation hook may have destroyed the copy at once.
    auto* copy = static_cast<GameObject*>(Object::Find(copyId));
    return copy && index < copy->ComponentCount() ? static_cast<T*>(copy->ComponentAt(index)) : nullptr;
}

}  // namespace Engine
