#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

/// Component types by the name files use for them.
class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    /// One call with a name and a plain function, so a registration is a few bytes of code: the
    /// game's hundred types are all registered before its first frame.
    template <class T>
    void Register() {
        Add(T::StaticTypeName, []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    /// Throws for a name already taken.
    void Add(std::string_view typeName, Factory factory);

    /// A new component of that type, or nullptr if no such type is registered.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace Engine
