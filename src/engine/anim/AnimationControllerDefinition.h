#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"

namespace Engine {

/// A state machine as a definition file (or a test) describes it; controllers share one definition
/// and keep their own state, triggers and behaviour instances.
struct AnimationControllerDefinition {
    /// `from` of a transition that may leave any state.
    static constexpr int kAnyState = -1;

    struct Behaviour {
        std::string typeName;
        /// A fresh instance with the designer-set fields filled in.
        std::function<std::unique_ptr<StateBehaviour>()> make;
    };

    struct State {
        std::string name;
        /// Seconds until the state ends (or completes one cycle, if it loops).
        double length = 0;
        bool loop = false;
        /// Played on the controller's object while in the state, at the state's time; may be none.
        std::shared_ptr<const AnimationClip> clip;
        std::vector<Behaviour> behaviours;
    };

    struct Transition {
        int from = kAnyState;
        int to = 0;
        /// Needed, and used up, when not empty.
        std::string trigger;
        /// Only once the state has ended (or completed a cycle).
        bool exitTime = false;
    };

    std::string name;
    std::vector<State> states;
    /// Tried in order, every any-state transition before those of the current state.
    std::vector<Transition> transitions;
    int defaultState = 0;

    /// The state's index, or -1.
    int StateIndex(std::string_view stateName) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName)
                return static_cast<int>(i);
        return -1;
    }
};

}  // namespace Engine
