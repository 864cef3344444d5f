#include "engine/anim/StateBehaviourRegistry.h"

#include "engine/loop/EngineContext.h"

namespace Engine {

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
