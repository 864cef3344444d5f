#include "engine/assets/ComponentRegistry.h"

namespace Engine {

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = _factories.find(typeName);
    return it == _factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return _factories.contains(typeName);
}

}  // namespace Engine
