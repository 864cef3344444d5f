#pragma once

#include <string_view>

#include "engine/scene/GameObject.h"

namespace Engine {

/// The object at `path` among `objects` (siblings: a scene's roots, an object's children, a file's
/// roots): the first name picks among them, the rest is looked up below it with GameObject::Find.
/// Where siblings share a name, the first one below which the rest is found wins. nullptr if none.
template <class Objects>
GameObject* FindByPath(const Objects& objects, std::string_view path) {
    if (path.empty())
        return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& object : objects) {
        if (object->Name() != head)
            continue;
        if (slash == std::string_view::npos)
            return &*object;
        if (GameObject* found = object->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

}  // namespace Engine
