#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/anim/AnimationControllerDefinition.h"
#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A state machine on a scene object: named states with a length, transitions on triggers and at the
/// end of states, clips played while in a state, and state behaviours called on entering, on each
/// frame in, and on leaving a state. The definition is the file named by `stateMachine` (see
/// AnimationLibrary), loaded at creation or at first use, or one given in code.
///
/// Each frame's animation phase (see AnimationSystem) does, for each active controller in scene order:
///
/// | step          | what happens                                                                     |
/// |---------------|----------------------------------------------------------------------------------|
/// | 1. time       | the first phase the controller is active in enters the default state (entering   |
/// |               | callbacks run, state time 0); every later phase adds the frame's game time       |
/// | 2. transitions| while a transition holds (any-state ones first, then the current state's, each   |
/// |               | in definition order): its trigger is used up, the current state's leaving        |
/// |               | callbacks run, the state switches, the new state's entering callbacks run        |
/// | 3. clip       | the current state's clip is applied at the state's time                          |
/// | 4. update     | the current state's each-frame callbacks run, also when it was entered in step 2 |
///
/// A transition holds when its trigger is set (if it names one) and, if it waits for the exit time,
/// the state has ended: a state ends when its time reaches its length, and stays ended; a looping
/// state instead ends a cycle in each phase in which its time passes a multiple of its length.
/// What follows from that:
/// - a trigger set before the phase (input, user-interface events, per-frame hooks, routines, waypoint
///   events) has its transition taken in this frame's phase;
/// - a trigger set by an entering or leaving callback, or by a controller earlier in scene order, is
///   seen in the same phase; one set in step 4, by a controller later in scene order, or after the
///   phase (render, end-of-frame routines) waits for the next phase;
/// - a state leaves by its exit time in the frame whose phase brings its time to its length, and the
///   time past the length is carried into the next state, so a chain of states keeps to the clock and
///   several short states can be passed in one phase (at most 16 transitions a phase, then a warning);
/// - triggers are kept until a transition uses them or ResetTrigger clears them; a trigger that no
///   transition names is a warning line, not an error;
/// - a frame without game time (time scale 0) changes nothing, triggers included;
/// - deactivation pauses the controller with its state, time and triggers; it goes on when active again.
///
/// Callbacks may set triggers, call into the game, deactivate or destroy objects. A transition that has
/// begun runs its leaving and entering callbacks to the end; then a controller that is no longer active,
/// or whose object waits for its end-of-frame destruction, stops for this phase. A controller destroyed
/// at once inside a callback is never touched again, and the behaviour being called lives until it
/// returns.
class AnimationController : public Component, public Animated {
    ENGINE_COMPONENT(AnimationController)
public:
    static constexpr int kMaxTransitionsPerPhase = 16;

    void VisitFields(FieldVisitor& visitor);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    /// The current state's name; the default state's before the first phase; empty without a definition.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    /// Seconds of game time since the current state was entered.
    double StateTime() const { return _time; }

    /// The definition in use, or nullptr if there is none (yet).
    const AnimationControllerDefinition* Definition() const { return _definition.get(); }
    /// Uses a definition made in code instead of `stateMachine`, starting over before its default state.
    /// Copies of this object load `stateMachine` again; they do not share this definition.
    void SetDefinition(std::shared_ptr<const AnimationControllerDefinition> definition);

    void Animate(float deltaTime) override;

    /// The state machine file's name under animations/.
    std::string stateMachine;

protected:
    void OnCreate() override;

private:
    using Hook = void (StateBehaviour::*)(AnimationController&);

    void EnsureDefinition();
    int TriggerIndex(std::string_view name) const;
    /// Finds the trigger's index or writes the warning line.
    int KnownTrigger(std::string_view name) const;
    const AnimationControllerDefinition::State& Current() const { return _definition->states[_state]; }
    bool Ended() const;
    double Overshoot() const;
    const AnimationControllerDefinition::Transition* NextTransition() const;
    bool CanGoOn() const;

    // These return false once a callback destroyed the controller or gave it another definition;
    // the caller then leaves without touching any member.
    bool Enter(int state, double time, uint64_t generation);
    bool RunCallbacks(Hook hook, uint64_t generation);
    static bool Unchanged(ObjectId self, uint64_t generation);

    std::shared_ptr<const AnimationControllerDefinition> _definition;
    bool _loadTried = false;
    uint64_t _generation = 0;  // bumped by every new definition
    // Per state; shared so a callback's caller can keep the list alive without copying it.
    std::vector<std::shared_ptr<const std::vector<std::shared_ptr<StateBehaviour>>>> _behaviours;
    std::vector<std::string> _triggerNames;  // sorted
    std::vector<int> _transitionTriggers;    // per transition, its index in _triggers, or -1 for none
    std::vector<bool> _triggers;
    int _state = -1;  // none entered yet
    double _time = 0;
    double _previousTime = 0;
    bool _enteredThisPhase = false;
    ClipBinding _clip;
};

}  // namespace Engine
