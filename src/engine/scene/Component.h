#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/ComponentRoles.h"

namespace Engine {

class FieldVisitor;
class GameObject;
class Transform;

/// A link of the chain of component classes, from a concrete type up to Component, as each class
/// names its parent with ENGINE_COMPONENT: how GetComponent<T> tells a T without a cast.
struct ComponentClass {
    const ComponentClass* parent;
};

/// A behaviour attached to a scene object. The engine calls the hooks below; a component overrides
/// only those it needs, and never has to call a base hook.
///
/// | hook             | when                                                                   |
/// |------------------|------------------------------------------------------------------------|
/// | OnCreate         | once, when the object is first active in the hierarchy                 |
/// | OnEnable         | each time it becomes active and enabled                                |
/// | OnDisable        | each time it stops being active and enabled (also before destruction)  |
/// | OnStart          | once, before its first OnUpdate                                        |
/// | OnUpdate         | every frame while active and enabled, in scene order                   |
/// | OnFocusChanged   | when the application gains or loses focus, while active and enabled    |
/// | OnDestroy        | once, when destroyed, if OnCreate ran                                  |
///
/// A hook that throws is reported as one error line naming the component, and the engine goes on.
/// Listeners bound to a component are not called once its destruction hook has started.
///
/// Each concrete component names itself at the top of its class: ENGINE_COMPONENT(Type) when it derives
/// from Component, ENGINE_COMPONENT(Type, Parent) when it derives from another component type. An
/// abstract base names itself with ENGINE_ABSTRACT_COMPONENT(Type) or (Type, Parent). The names give
/// the class chain GetComponent<T> follows and the engine roles its systems look for, so neither asks
/// the run-time type system.
class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual std::string_view TypeName() const = 0;
    static constexpr ComponentClass kComponentClass{nullptr};
    using ComponentSelf = Component;
    /// The concrete type's class chain. ENGINE_COMPONENT generates it.
    virtual const ComponentClass& Class() const = 0;
    /// Whether this component is a T, by the class chain (T names itself with ENGINE_COMPONENT or
    /// ENGINE_ABSTRACT_COMPONENT).
    template <class T>
    bool Is() const {
        bool is = false;
        for (const ComponentClass* link = &Class(); link && !is; link = link->parent)
            is = link == &T::kComponentClass;
#ifndef NDEBUG
        // A class that names the wrong parent breaks the chain: the debug build catches it.
        if (is != (dynamic_cast<const T*>(this) != nullptr))
            Misnamed(T::StaticTypeName);
#endif
        return is;
    }
    /// The engine roles of the concrete type (see ComponentRoles.h). ENGINE_COMPONENT generates it.
    virtual const ComponentRoles& Roles() const = 0;
    /// This component as one of the engine roles' interfaces, or nullptr when its type has not got it.
    template <class Role>
        requires kIsEngineRole<Role>
    Role* As() const {
        auto convert = Roles().convert[EngineRoles::IndexOf<std::remove_const_t<Role>>()];
        Role* role = convert ? static_cast<Role*>(convert(const_cast<Component&>(*this))) : nullptr;
#ifndef NDEBUG
        // A concrete class without its own ENGINE_COMPONENT has its parent's roles only.
        if (role != dynamic_cast<Role*>(const_cast<Component*>(this)))
            Misnamed("one of the engine's roles");
#endif
        return role;
    }
    /// "Type at Path", as error lines name a component.
    std::string Describe() const override;
    Component* AsComponent() final { return this; }
    /// A default-made component of the same concrete type; copying a template starts from it.
    virtual std::unique_ptr<Component> NewOfSameType() const = 0;
    /// Visits the designer-set fields of the whole class chain, the base's first: what loading, error
    /// messages and copying use. ENGINE_COMPONENT generates it from each class's own `VisitFields`.
    virtual void VisitAllFields(FieldVisitor& /*visitor*/) {}

    /// Starts a timed routine owned by this component: it ends when this component is destroyed.
    RoutineId StartRoutine(RoutineStep step);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    /// Each class declares only its own designer-set fields here, without calling its parent's: the
    /// chain is walked by VisitAllFields.
    void VisitFields(FieldVisitor& /*visitor*/) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    /// Overrides never call this one: it notes that the class has no update hook of its own, so the
    /// scene stops calling it.
    virtual void OnUpdate() { _withoutUpdateHook = true; }
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    /// Ends a debug run whose class chain or roles disagree with the type system.
    [[noreturn]] void Misnamed(std::string_view askedFor) const;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableHookActive = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
    bool _withoutUpdateHook = false;
};

/// A component class that names itself with ENGINE_COMPONENT or ENGINE_ABSTRACT_COMPONENT, so its
/// class chain tells its components.
template <class T>
concept NamedComponentClass =
    std::is_base_of_v<Component, T> && std::is_same_v<typename T::ComponentSelf, T>;

}  // namespace Engine

// The field chain: the parent's fields (its own chain), then this class's own, if it declares any.
#define ENGINE_COMPONENT_FIELD_CHAIN(T, Parent)                                                        \
public:                                                                                                \
    static constexpr ::Engine::ComponentClass kComponentClass{&Parent::kComponentClass};               \
    using ComponentSelf = T;                                                                           \
    void VisitAllFields(::Engine::FieldVisitor& visitor) override {                                    \
        static_assert(std::is_base_of_v<Parent, T>, #T " must derive from " #Parent);                  \
        if constexpr (!std::is_same_v<Parent, ::Engine::Component>)                                    \
            Parent::VisitAllFields(visitor);                                                           \
        if constexpr (std::is_same_v<decltype(&T::VisitFields), void (T::*)(::Engine::FieldVisitor&)>) \
            T::VisitFields(visitor);                                                                   \
    }

#define ENGINE_COMPONENT_NAMED(T, Parent, ...)                            \
    ENGINE_COMPONENT_FIELD_CHAIN(T, Parent)                               \
public:                                                                   \
    static constexpr std::string_view StaticTypeName = #T;                \
    std::string_view TypeName() const override {                          \
        return StaticTypeName;                                            \
    }                                                                     \
    const ::Engine::ComponentRoles& Roles() const override {              \
        return ::Engine::RolesOf<T>();                                    \
    }                                                                     \
    const ::Engine::ComponentClass& Class() const override {              \
        return kComponentClass;                                           \
    }                                                                     \
    std::unique_ptr<::Engine::Component> NewOfSameType() const override { \
        return std::make_unique<T>();                                     \
    }

// An abstract base names itself too, so reference fields of its type read well in messages.
#define ENGINE_ABSTRACT_COMPONENT_CHAIN(T, Parent, ...) \
    ENGINE_COMPONENT_FIELD_CHAIN(T, Parent)             \
public:                                                 \
    [[maybe_unused]] static constexpr std::string_view StaticTypeName = #T;

/// Names a concrete component type: its type name for files and messages, how to make another, and
/// its field chain. ENGINE_COMPONENT(T) or ENGINE_COMPONENT(T, Parent).
#define ENGINE_COMPONENT(...) ENGINE_COMPONENT_NAMED(__VA_ARGS__, ::Engine::Component, )

/// An abstract component base: only its field chain. ENGINE_ABSTRACT_COMPONENT(T) or (T, Parent).
#define ENGINE_ABSTRACT_COMPONENT(...) ENGINE_ABSTRACT_COMPONENT_CHAIN(__VA_ARGS__, ::Engine::Component, )
