#pragma once

#include <map>
#include <memory>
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

    using Factory = std::unique_ptr<StateBehaviour> (*)();

    /// Registering the same type again is harmless (every host registers its types); another type
    /// under a name already taken is a programming error. One call with a name and a plain function,
    /// so a registration is a few bytes of code.
    template <class T>
    void Register() {
        Add(T::StaticTypeName, typeid(T),
            []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(); });
    }
    /// Throws for a name already taken by another type.
    void Add(std::string_view typeName, std::type_index type, Factory factory);

    /// A new behaviour of that type, or nullptr if no such type is registered.
    std::unique_ptr<StateBehaviour> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;

private:
    struct Entry {
        std::type_index type;
        Factory make;
    };

    std::map<std::string, Entry, std::less<>> _entries;
};

}  // namespace Engine
