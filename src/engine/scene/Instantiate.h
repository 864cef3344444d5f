#pragma once

#include <memory>
#include <type_traits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeCopier.h"

namespace Engine {

namespace detail {
/// Places a detached copy under `parent`, or as a root of the current scene; returns it, or nullptr if
/// its creation hooks destroyed it.
GameObject* PlaceCopy(std::unique_ptr<GameObject> copy, GameObject* parent);
}  // namespace detail

/// Copies `original` (a template or a live object) under `parent`, or as a root of the current scene
/// when `parent` is nullptr. If the copy is active its creation hooks have run when this returns; if they
/// destroyed the copy at once, this returns nullptr.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

/// The same for a component: returns the matching component of the copy, or nullptr if it is gone.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, GameObject* parent = nullptr) {
    const GameObject& source = original.Owner();
    size_t index = 0;
    while (source.ComponentAt(index) != &original)
        ++index;
    std::unique_ptr<GameObject> copy = CopyTree(source);
    // Known by identity, not position: a creation hook may destroy the copy or any of its components.
    ObjectId componentId = copy->ComponentAt(index)->Id();
    detail::PlaceCopy(std::move(copy), parent);
    return static_cast<T*>(Object::Find(componentId));
}

}  // namespace Engine
