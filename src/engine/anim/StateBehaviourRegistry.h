#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/anim/StateBehaviour.h"

namespace Engine {

/// State behaviour types by the name definition files use for them. Each engine context keeps one
/// (`Current`), beside the definitions it has read; the game adds its own types to it when it
/// registers its component types.
class StateBehaviourRegistry {
public:
    static StateBehaviourRegistry& Current();

    /// Registering the same type again is harmless (every host registers its types); another type
    /// under a name already taken is a programming error.
    template <class T>
    void Register() {
        auto [it, added] = _entries.emplace(std::string(T::StaticTypeName),
                                            Entry{typeid(T), [] { return std::make_unique<T>(); }});
        if (!added && it->second.type != std::type_index(typeid(T)))
            throw std::logic_error("State behaviour type '" + it->first + "' is registered twice");
    }

    /// A new behaviour of that type, or nullptr if no such type is registered.
    std::unique_ptr<StateBehaviour> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;

private:
    struct Entry {
        std::type_index type;
        std::function<std::unique_ptr<StateBehaviour>()> make;
    };

    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
