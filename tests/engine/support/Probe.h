#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/support/HookLog.h"

namespace Engine::Testing {

/// A component that logs each hook as "Label:Hook" and can be told to act inside a hook, which is how
/// tests provoke changes to the tree while the engine walks it.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    void VisitFields(FieldVisitor& v) override {
        Field(v, "label", label);
        Field(v, "speed", speed);
        Field(v, "target", target);
    }

    std::string label;  // empty: the object's name
    float speed = 0;
    Ref<GameObject> target;

    /// Runs `action` every time `hook` ("Create", "Enable", "Update", ...) has been logged.
    void When(const std::string& hook, std::function<void(Probe&)> action) {
        _actions[hook] = {std::move(action), false};
    }
    /// The same, the first time only.
    void Once(const std::string& hook, std::function<void(Probe&)> action) {
        _actions[hook] = {std::move(action), true};
    }

    std::string Label() const { return label.empty() ? Name() : label; }
    /// A routine owned by this probe that logs "Label:name#step" each time it runs.
    RoutineId StartLoggedRoutine(const std::string& name, std::function<Wait(int step)> next) {
        return StartRoutine([label = Label(), name, next = std::move(next), step = 0]() mutable {
            HookLog::Add(label + ":" + name + "#" + std::to_string(step));
            return next(step++);
        });
    }

protected:
    void OnCreate() override { Record("Create"); }
    void OnEnable() override { Record("Enable"); }
    void OnDisable() override { Record("Disable"); }
    void OnStart() override { Record("Start"); }
    void OnUpdate() override { Record("Update"); }
    void OnFocusChanged(bool hasFocus) override { Record(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnDestroy() override { Record("Destroy"); }

private:
    struct Action {
        std::function<void(Probe&)> run;
        bool once;
    };

    void Record(const std::string& hook) {
        HookLog::Add(Label() + ":" + hook);
        auto it = _actions.find(hook);
        if (it == _actions.end())
            return;
        // The action may destroy this probe, so it runs from a local copy and nothing of `this` is used
        // after.
        std::function<void(Probe&)> run = it->second.run;
        if (it->second.once)
            _actions.erase(it);
        run(*this);
    }

    std::map<std::string, Action> _actions;
};

}  // namespace Engine::Testing
