#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"

namespace Engine {

class FieldVisitor;
class GameObject;
class Transform;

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
/// Each concrete component names itself with ENGINE_COMPONENT(Type) at the top of its class.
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
    /// "Type at Path", as error lines name a component.
    std::string Describe() const override;
    /// A default-made component of the same concrete type; copying a template starts from it.
    virtual std::unique_ptr<Component> NewOfSameType() const = 0;
    /// Declares the designer-set fields once, for loading, error messages and copying.
    virtual void VisitFields(FieldVisitor& visitor);

    /// Starts a timed routine owned by this component: it ends when this component is destroyed.
    RoutineId StartRoutine(RoutineStep step);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enableHookActive = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
};

}  // namespace Engine

/// Names a concrete component type: its type name for files and messages, and how to make another.
#define ENGINE_COMPONENT(T)                                               \
public:                                                                   \
    static constexpr std::string_view StaticTypeName = #T;                \
    std::string_view TypeName() const override {                          \
        return StaticTypeName;                                            \
    }                                                                     \
    std::unique_ptr<::Engine::Component> NewOfSameType() const override { \
        return std::make_unique<T>();                                     \
    }
