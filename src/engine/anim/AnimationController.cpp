/*
 * Runs a state machine on a game object: it keeps the current state and its time, follows
 * transitions, plays the state's clip and calls the state's behaviours. Animate does the work of a
 * frame in a fixed order: move the time on, take transitions while one holds, apply the clip, then
 * run the update callbacks. Triggers set between frames wait as flags until a transition uses
 * them. Callbacks may destroy the controller or replace its definition, so after running them the
 * code compares object id and generation before it touches a member again.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationTiming.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
// A looping state without a length (possible only in a definition made in code) just ends.
bool Loops(const AnimationControllerDefinition::State& state) {
    return state.loop && state.length > 0;
}
}  // namespace

void AnimationController::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "stateMachine", stateMachine);
}

void AnimationController::OnCreate() {
    EnsureDefinition();
}

void AnimationController::EnsureDefinition() {
    if (_loadTried)
        return;
    // Set before loading, so a load that gives nothing is not tried again on each frame.
    // SetDefinition sets it too, which keeps a definition given from code from being replaced by
    // the one `stateMachine` names.
    _loadTried = true;
    if (!stateMachine.empty())
        SetDefinition(AnimationLibrary::LoadController(stateMachine));
}

void AnimationController::SetDefinition(std::shared_ptr<const AnimationControllerDefinition> definition) {
    _loadTried = true;
    // A new generation tells an Animate call still on the stack that its state indices belong to
    // the old definition and that it must stop.
    ++_generation;
    _definition = std::move(definition);
    _behaviours.clear();
    _triggerNames.clear();
    _transitionTriggers.clear();
    // No state has been entered yet; the next Animate enters the default one. A null definition
    // leaves the controller idle.
    _state = -1;
    _time = _previousTime = 0;
    _enteredThisPhase = false;
    _clip.Clear();
    if (_definition) {
        for (const AnimationControllerDefinition::State& state : _definition->states) {
            auto instances = std::make_shared<std::vector<std::shared_ptr<StateBehaviour>>>();
            for (const AnimationControllerDefinition::Behaviour& behaviour : state.behaviours)
                if (std::unique_ptr<StateBehaviour> made = behaviour.make())
                    instances->push_back(std::move(made));
            // Pushed even when the state has no behaviours, because `_behaviours` is indexed by
            // state number.
            _behaviours.push_back(std::move(instances));
        }
        for (const AnimationControllerDefinition::Transition& transition : _definition->transitions)
            if (!transition.trigger.empty())
                _triggerNames.push_back(transition.trigger);
        // TriggerIndex does a binary search, so the names must be sorted, and each appears once so
        // that it has one flag. Transitions on "open", "close" and "open" give the names "close"
        // and "open" and the indices 1, 0, 1.
        std::sort(_triggerNames.begin(), _triggerNames.end());
        _triggerNames.erase(std::unique(_triggerNames.begin(), _triggerNames.end()), _triggerNames.end());
        // Each frame looks triggers up by these indices, not by name.
        for (const AnimationControllerDefinition::Transition& transition : _definition->transitions)
            _transitionTriggers.push_back(transition.trigger.empty() ? -1 : TriggerIndex(transition.trigger));
    }
    _triggers.assign(_triggerNames.size(), false);
}

int AnimationController::TriggerIndex(std::string_view name) const {
    auto it = std::lower_bound(_triggerNames.begin(), _triggerNames.end(), name,
                               [](const std::string& a, std::string_view b) { return a < b; });
    return it != _triggerNames.end() && *it == name ? static_cast<int>(it - _triggerNames.begin()) : -1;
}

int AnimationController::KnownTrigger(std::string_view name) const {
    int index = TriggerIndex(name);
    if (index < 0)
        Log::Warning("Animation controller '" + (_definition ? _definition->name : std::string()) + "' on '" +
                     Owner().Path() + "' has no trigger '" + std::string(name) + "'");
    return index;
}

void AnimationController::SetTrigger(std::string_view name) {
    EnsureDefinition();
    // The flag stays set across frames until a transition uses it, ResetTrigger clears it or a new
    // definition is set.
    if (int index = KnownTrigger(name); index >= 0)
        _triggers[index] = true;
}

void AnimationController::ResetTrigger(std::string_view name) {
    EnsureDefinition();
    if (int index = KnownTrigger(name); index >= 0)
        _triggers[index] = false;
}

bool AnimationController::IsTriggerSet(std::string_view name) const {
    // Unlike SetTrigger, this neither loads the definition nor warns: an unknown name simply reads
    // as not set.
    int index = TriggerIndex(name);
    return index >= 0 && _triggers[index];
}

const std::string& AnimationController::CurrentStateName() const {
    static const std::string kNone;
    if (!_definition || _definition->states.empty())
        return kNone;
    // Before the first Animate no state has been entered, so the default state, the one about to
    // start, is named.
    return _definition->states[_state >= 0 ? _state : _definition->defaultState].name;
}

bool AnimationController::Ended() const {
    const AnimationControllerDefinition::State& state = Current();
    if (!Loops(state))
        return AnimationTiming::Reached(_time, state.length);
    // A looping state ends once per completed cycle, so the count before this frame is compared
    // with the count now. With a length of 2, going from 1.5 to 2.5 completes a cycle, while going
    // on to 3.5 does not. A state just entered counts from 0, so a cycle covered by carried time
    // is noticed.
    double cyclesBefore = _enteredThisPhase ? 0 : AnimationTiming::Cycles(_previousTime, state.length);
    return AnimationTiming::Cycles(_time, state.length) > cyclesBefore;
}

double AnimationController::Overshoot() const {
    const AnimationControllerDefinition::State& state = Current();
    if (Loops(state))
        return AnimationTiming::IntoCycle(_time, state.length);
    // Only an end reached in this phase carries time over; a state that ended long ago and now leaves
    // on a trigger starts the next one afresh.
    bool endedEarlier = !_enteredThisPhase && AnimationTiming::Reached(_previousTime, state.length);
    // With a length of 1, moving from 0.9 to 1.2 carries 0.2 into the next state. The lower bound
    // of 0 keeps a time still short of the length from giving a negative start.
    return endedEarlier ? 0 : std::max(0.0, _time - state.length);
}

const AnimationControllerDefinition::Transition* AnimationController::NextTransition() const {
    const std::vector<AnimationControllerDefinition::Transition>& transitions = _definition->transitions;
    auto holds = [this](size_t index) {
        int trigger = _transitionTriggers[index];
        if (trigger >= 0 && !_triggers[trigger])
            return false;
        return !_definition->transitions[index].exitTime || Ended();
    };
    // Transitions from any state go first, then those of the current state, each group in
    // definition order. Trigger and exit time must both be met where a transition has them; one
    // with neither holds at once.
    for (int from : {AnimationControllerDefinition::kAnyState, _state})
        for (size_t i = 0; i < transitions.size(); ++i)
            if (transitions[i].from == from && holds(i))
                return &transitions[i];
    return nullptr;
}

bool AnimationController::CanGoOn() const {
    return IsActiveAndEnabled() && !Owner().IsDestroyPending();
}

bool AnimationController::Unchanged(ObjectId self, uint64_t generation) {
    // Static: no member may even be called on a controller that a callback destroyed.
    auto* alive = static_cast<AnimationController*>(Object::Find(self));
    // The id finds out whether the object is gone, and the generation whether SetDefinition ran
    // meanwhile.
    return alive && alive->_generation == generation;
}

bool AnimationController::RunCallbacks(Hook hook, uint64_t generation) {
    // Copied first, since `this` may no longer exist after a callback. When the result is false
    // the caller must return without using any member.
    ObjectId self = Id();
    // Holding the state's list keeps each behaviour alive through its call even if the controller goes.
    std::shared_ptr<const std::vector<std::shared_ptr<StateBehaviour>>> behaviours = _behaviours[_state];
    for (const std::shared_ptr<StateBehaviour>& behaviour : *behaviours) {
        ((*behaviour).*hook)(*this);
        if (!Unchanged(self, generation))
            return false;
    }
    return true;
}

bool AnimationController::Enter(int state, double time, uint64_t generation) {
    _state = state;
    _time = time;
    _previousTime = 0;
    // Makes Ended and Overshoot treat the carried time as belonging to this frame. The fields and
    // the clip are all set before OnStateEnter runs, so a behaviour already sees the new state.
    _enteredThisPhase = true;
    if (const auto& clip = Current().clip)
        _clip.Bind(clip, Owner());
    else
        _clip.Clear();
    return RunCallbacks(&StateBehaviour::OnStateEnter, generation);
}

void AnimationController::Animate(float deltaTime) {
    EnsureDefinition();
    if (!_definition || _definition->states.empty())
        return;
    ObjectId self = Id();
    uint64_t generation = _generation;
    // Keeps the transitions being read alive whatever the callbacks do.
    std::shared_ptr<const AnimationControllerDefinition> definition = _definition;

    if (_state < 0) {
        // The first frame starts the default state at time 0 and does not add `deltaTime`.
        if (!Enter(definition->defaultState, 0, generation))
            return;
    } else {
        _previousTime = _time;
        _time += deltaTime;
        _enteredThisPhase = false;
    }

    // One long frame may pass through several states. If 1.2 is reached in a state of length 1,
    // the next starts at 0.2; if that one is 0.1 long with an exit-time transition, it is left at
    // once with 0.1 to carry on.
    for (int fired = 0; CanGoOn(); ++fired) {
        const AnimationControllerDefinition::Transition* transition = NextTransition();
        if (!transition)
            break;
        // Stops transitions that keep holding, such as a ring of states without conditions, from
        // looping forever within a frame.
        if (fired == kMaxTransitionsPerPhase) {
            Log::Warning("Animation controller '" + definition->name + "' on '" + Owner().Path() +
                         "' stopped after " + std::to_string(fired) + " transitions in one frame");
            break;
        }
        // Must be read before Enter replaces the state and its time. A transition without exit
        // time starts its target at 0.
        double carried = transition->exitTime ? Overshoot() : 0;
        // The pointer's distance from the start of the list is the transition's index, which
        // `_transitionTriggers` shares. Clearing the trigger before the exit callbacks lets one of
        // them set it again for a later transition.
        if (int trigger = _transitionTriggers[transition - definition->transitions.data()]; trigger >= 0)
            _triggers[trigger] = false;
        int target = transition->to;
        if (!RunCallbacks(&StateBehaviour::OnStateExit, generation))
            return;
        if (!Enter(target, carried, generation))
            return;
    }
    if (!CanGoOn())
        return;

    const AnimationControllerDefinition::State& state = Current();
    double clipTime = Loops(state) ? AnimationTiming::IntoCycle(_time, state.length) : _time;
    // The order matters: Unchanged is static and must confirm that the controller still exists
    // before the member CanGoOn is called.
    if (!_clip.Apply(static_cast<float>(clipTime), self) || !Unchanged(self, generation) || !CanGoOn())
        return;
    // Runs once per frame, for the state the frame finished in, even if that state was entered in
    // this same frame.
    RunCallbacks(&StateBehaviour::OnStateUpdate, generation);
}

}  // namespace Engine
