/*
 * Keeps a factory function under each component type's name and calls it to make a new component
 * per request.
 */
#include "engine/assets/ComponentRegistry.h"

#include <stdexcept>

namespace Engine {

void ComponentRegistry::Add(std::string_view typeName, Factory factory) {
    auto [it, added] = _factories.emplace(std::string(typeName), factory);
    // Unlike in StateBehaviourRegistry, adding the same type twice throws as well.
    if (!added)
        throw std::logic_error("Component type '" + it->first + "' is registered twice");
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = _factories.find(typeName);
    return it == _factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return _factories.contains(typeName);
}

}  // namespace Engine
