#pragma once

#include <stdexcept>
#include <string>

#include "engine/scene/Component.h"

namespace Engine {

/// The component as the type the caller knows it to be; throws std::logic_error naming the type
/// expected and the component found when it is not, instead of going on with a wrong object.
template <class T>
T& CheckedCast(Component& component) {
    if (auto* typed = dynamic_cast<T*>(&component))
        return *typed;
    throw std::logic_error("expected a " + std::string(T::StaticTypeName) + ", found " +
                           component.Describe());
}

}  // namespace Engine
