/*
 * Keeps a factory function under each behaviour type's name and calls it to make a new instance
 * per request.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <stdexcept>

#include "engine/loop/EngineContext.h"

namespace Engine {

void StateBehaviourRegistry::Add(std::string_view typeName, std::type_index type, Factory factory) {
    auto [it, added] = _entries.emplace(std::string(typeName), Entry{type, factory});
    // emplace leaves an existing entry alone, so adding the same type again keeps its first
    // factory; only a different type under that name throws.
    if (!added && it->second.type != type)
        throw std::logic_error("State behaviour type '" + it->first + "' is registered twice");
}

StateBehaviourRegistry& StateBehaviourRegistry::Current() {
    return EngineContext::Current().Systems().Get<StateBehaviourRegistry>();
}

std::unique_ptr<StateBehaviour> StateBehaviourRegistry::Create(std::string_view typeName) const {
    auto it = _entries.find(typeName);
    return it == _entries.end() ? nullptr : it->second.make();
}

bool StateBehaviourRegistry::Contains(std::string_view typeName) const {
    return _entries.contains(typeName);
}

}  // namespace Engine
