#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

/// Component types by the name files use for them.
class ComponentRegistry {
public:
    template <class T>
    void Register() {
        auto [it, added] =
            _factories.emplace(std::string(T::StaticTypeName), [] { return std::make_unique<T>(); });
        if (!added)
            throw std::logic_error("Component type '" + it->first + "' is registered twice");
    }

    /// A new component of that type, or nullptr if no such type is registered.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>, std::less<>> _factories;
};

}  // namespace Engine
