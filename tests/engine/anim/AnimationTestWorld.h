#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationControllerDefinition.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tintable.h"

namespace Engine::AnimationTesting {

/// A scene with a frame loop whose animation phase is attached, as the game host builds it.
class AnimationTestWorld {
public:
    AnimationTestWorld() : _loop(scene, _input) {}

    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i)
            _loop.RunFrame(delta);
    }
    EngineLoop& Loop() { return _loop; }

    Scene scene;

private:
    InputQueue _input;
    EngineLoop _loop;
};

/// Writes "<frame> <hook> <label>" for each callback into a shared log, then runs an optional action.
class RecordingBehaviour : public StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(RecordingBehaviour)
public:
    enum class Hook { Enter, Update, Exit };
    using Action = std::function<void(AnimationController&, Hook)>;

    RecordingBehaviour(std::string label, std::shared_ptr<std::vector<std::string>> log, Action action)
        : _label(std::move(label)), _log(std::move(log)), _action(std::move(action)) {}

    void OnStateEnter(AnimationController& controller) override { Record(controller, Hook::Enter, "enter"); }
    void OnStateUpdate(AnimationController& controller) override {
        Record(controller, Hook::Update, "update");
    }
    void OnStateExit(AnimationController& controller) override { Record(controller, Hook::Exit, "exit"); }

private:
    void Record(AnimationController& controller, Hook hook, const char* name) {
        _log->push_back(std::to_string(Time::FrameCount()) + " " + name + " " + _label);
        if (_action)
            _action(controller, hook);
    }

    std::string _label;
    std::shared_ptr<std::vector<std::string>> _log;
    Action _action;
};

/// Builds state machines in code for the tests.
class DefinitionBuilder {
public:
    explicit DefinitionBuilder(std::shared_ptr<std::vector<std::string>> log = nullptr)
        : _log(std::move(log)) {
        _definition->name = "Test";
    }

    /// A state that records its callbacks under its own name when the builder has a log.
    DefinitionBuilder& State(const std::string& name, double length, bool loop = false,
                             RecordingBehaviour::Action action = nullptr) {
        AnimationControllerDefinition::State state;
        state.name = name;
        state.length = length;
        state.loop = loop;
        if (_log) {
            auto log = _log;
            state.behaviours.push_back({"RecordingBehaviour", [name, log, action] {
                                            return std::make_unique<RecordingBehaviour>(name, log, action);
                                        }});
        }
        _definition->states.push_back(std::move(state));
        return *this;
    }
    /// Another recorder on the last state, logging under `label`, after the state's own.
    DefinitionBuilder& Also(const std::string& label) {
        auto log = _log;
        _definition->states.back().behaviours.push_back(
            {"RecordingBehaviour",
             [label, log] { return std::make_unique<RecordingBehaviour>(label, log, nullptr); }});
        return *this;
    }
    DefinitionBuilder& Clip(std::shared_ptr<const AnimationClip> clip) {
        _definition->states.back().clip = std::move(clip);
        return *this;
    }
    /// `from` empty: from any state.
    DefinitionBuilder& Transition(const std::string& from, const std::string& to, const std::string& trigger,
                                  bool exitTime = false) {
        AnimationControllerDefinition::Transition transition;
        transition.from =
            from.empty() ? AnimationControllerDefinition::kAnyState : _definition->StateIndex(from);
        transition.to = _definition->StateIndex(to);
        transition.trigger = trigger;
        transition.exitTime = exitTime;
        _definition->transitions.push_back(transition);
        return *this;
    }
    DefinitionBuilder& Default(const std::string& name) {
        _definition->defaultState = _definition->StateIndex(name);
        return *this;
    }
    std::shared_ptr<const AnimationControllerDefinition> Build() const { return _definition; }

private:
    std::shared_ptr<std::vector<std::string>> _log;
    std::shared_ptr<AnimationControllerDefinition> _definition =
        std::make_shared<AnimationControllerDefinition>();
};

/// A component with a colour, standing in for sprites, images and labels.
class TintProbe : public Component, public Tintable {
    ENGINE_COMPONENT(TintProbe)
public:
    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    Color color;
};

/// Runs a function from its per-frame hook, so tests can act at a chosen frame like game code does.
class FrameHook : public Component {
    ENGINE_COMPONENT(FrameHook)
public:
    std::function<void()> onUpdate;

protected:
    void OnUpdate() override {
        if (onUpdate)
            onUpdate();
    }
};

}  // namespace Engine::AnimationTesting
