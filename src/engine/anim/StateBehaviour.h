#pragma once

#include <string_view>

namespace Engine {

class AnimationController;
class FieldVisitor;

/// A callback object that a state machine definition attaches to one of its states. Each controller
/// gets its own instances, made by type name from the StateBehaviourRegistry with the designer-set
/// fields of the definition file; when each hook runs is tabled in AnimationController.h.
///
/// A hook may set triggers, call into the game, deactivate or destroy objects (the controller
/// included): the controller keeps the instance alive for the duration of the call and stops touching
/// itself once it has been destroyed.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual std::string_view TypeName() const = 0;
    /// Declares the designer-set fields, read from the definition file like a component's.
    virtual void VisitFields(FieldVisitor& /*visitor*/) {}

    virtual void OnStateEnter(AnimationController& /*controller*/) {}
    virtual void OnStateUpdate(AnimationController& /*controller*/) {}
    virtual void OnStateExit(AnimationController& /*controller*/) {}
};

}  // namespace Engine

/// Names a concrete state behaviour type for definition files and the registry.
#define ENGINE_STATE_BEHAVIOUR(T)                          \
public:                                                    \
    static constexpr std::string_view StaticTypeName = #T; \
    std::string_view TypeName() const override {           \
        return StaticTypeName;                             \
    }
