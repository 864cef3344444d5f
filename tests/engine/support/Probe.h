#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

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
    void VisitFields(FieldVisitor& v) { Field(v, "label", label); }

    std::string label;  // empty: the object's name; a designer-set field, so copies keep it

    /// Runs `action` right after `hook` ("Create", "Enable", "Update", ...) is next logged, once. Actions
    /// are not fields, so copies do not get them.
    void Once(const std::string& hook, std::function<void(Probe&)> action) {
        _actions[hook] = std::move(action);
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
    void Record(const std::string& hook) {
        HookLog::Add(Label() + ":" + hook);
        auto it = _actions.find(hook);
        if (it == _actions.end())
            return;
        // Taken out first: the action may destroy this probe, and nothing of `this` is used after it.
        std::function<void(Probe&)> run = std::move(it->second);
        _actions.erase(it);
        run(*this);
    }

    std::map<std::string, std::function<void(Probe&)>> _actions;
};

}  // namespace Engine::Testing
