#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Engine {

class Animated;
class Camera;
class Component;
class Graphic;
class IBeginDragHandler;
class IDragHandler;
class IEndDragHandler;
class IInitializePotentialDragHandler;
class IPointerClickHandler;
class IPointerEnterHandler;
class IPointerExitHandler;
class IPointerPressHandler;
class ScreenRenderable;
class Tintable;
class WorldRenderable;

/// The kinds of component the engine's systems look for every frame. A component type's roles follow
/// from its bases when the type is declared (ENGINE_COMPONENT), so finding the animated parts, the
/// drawables or a pointer's handlers asks each component a table, never the run-time type system.
template <class... Roles>
struct RoleList {
    static constexpr size_t kCount = sizeof...(Roles);

    template <class Role>
    static constexpr size_t IndexOf() {
        size_t index = 0;
        bool found = false;
        ((found = found || std::is_same_v<Role, Roles>, index += found ? 0 : 1), ...);
        return index;
    }
    template <class Role>
    static constexpr bool kHas = (std::is_same_v<Role, Roles> || ...);
};

using EngineRoles = RoleList<Animated, Tintable, WorldRenderable, ScreenRenderable, Graphic, Camera,
                             IPointerClickHandler, IPointerPressHandler, IPointerEnterHandler,
                             IPointerExitHandler, IBeginDragHandler, IDragHandler, IEndDragHandler,
                             IInitializePotentialDragHandler>;

template <class Role>
constexpr bool kIsEngineRole = EngineRoles::kHas<std::remove_const_t<Role>>;

static_assert(EngineRoles::kCount <= 32, "the roles are one bit each of a 32-bit mask");

/// One bit per role.
template <class Role>
    requires kIsEngineRole<Role>
constexpr uint32_t kRoleBit = uint32_t{1} << EngineRoles::IndexOf<std::remove_const_t<Role>>();

/// What one concrete component type is in those roles: a mask, and per role the conversion from
/// Component to the role's interface (none where the type has not got it), made by the type itself.
struct ComponentRoles {
    using Convert = void* (*)(Component&);
    uint32_t mask = 0;
    std::array<Convert, EngineRoles::kCount> convert{};

    bool Has(uint32_t bits) const { return (mask & bits) == bits; }
};

namespace detail {
template <class T, class Role>
void* ConvertTo(Component& component) {
    return static_cast<Role*>(static_cast<T*>(&component));
}

template <class T, class... Roles>
ComponentRoles RolesFor(RoleList<Roles...>) {
    ComponentRoles roles;
    // A role's interface may be only declared here: a type that derives from it has it complete.
    auto note = [&roles]<class Role>(Role*) {
        if constexpr (std::is_base_of_v<Role, T>) {
            roles.mask |= kRoleBit<Role>;
            roles.convert[EngineRoles::IndexOf<Role>()] = &ConvertTo<T, Role>;
        }
    };
    (note(static_cast<Roles*>(nullptr)), ...);
    return roles;
}
}  // namespace detail

/// The roles of the concrete component type T, worked out once.
template <class T>
const ComponentRoles& RolesOf() {
    static const ComponentRoles roles = detail::RolesFor<T>(EngineRoles{});
    return roles;
}

}  // namespace Engine
