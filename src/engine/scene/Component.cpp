/*
 * Implements the parts of a component that depend on its object and scene: switching it on and off
 * with the matching hooks, running routines, and naming it in messages. Routines are started in
 * the scene's scheduler under this component's Id, and StopAllRoutines uses the same Id to end
 * them.
 */
#include "engine/scene/Component.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/HookErrors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {
RoutineScheduler& SchedulerOf(const Component& component) {
    Scene* scene = component.Owner().GetScene();
    if (!scene)
        throw std::logic_error("Component '" + std::string(component.TypeName()) + "' on '" +
                               component.Name() + "' is not in a scene and cannot run routines");
    return scene->Routines();
}
}  // namespace

Component::~Component() = default;

void Component::Misnamed(std::string_view askedFor) const {
    std::fprintf(stderr,
                 "[error] %s: a class of it lacks its ENGINE_COMPONENT or names the wrong parent, so "
                 "asking it for %s went wrong\n",
                 std::string(TypeName()).c_str(), std::string(askedFor).c_str());
    std::abort();
}

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}

std::string Component::Describe() const {
    return std::string(TypeName()) + " at " + (_owner ? _owner->Path() : "no object");
}

const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Without an owner, on an inactive object or before _created is set, only the flag changes and
    // no hook runs.
    if (!_owner || !_owner->ActiveInHierarchy() || !_created)
        return;
    if (enabled) {
        _owner->RunEnableHooks(*this);
    } else if (_enableHookActive) {
        // Cleared before OnDisable runs, so a SetEnabled call from inside the hook does not find
        // the old OnEnable still unmatched.
        _enableHookActive = false;
        if (Scene* scene = _owner->GetScene())
            scene->NoteChange();
        CallGuarded(Id(), [this] { OnDisable(); });
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(RoutineStep step) {
    return SchedulerOf(*this).Start(Id(), std::move(step));
}

void Component::StopRoutine(RoutineId id) {
    // No scene means no scheduler to ask, so stopping quietly does nothing, whereas StartRoutine
    // throws.
    if (Scene* scene = _owner->GetScene())
        scene->Routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Scene* scene = _owner->GetScene())
        scene->Routines().StopAll(Id());
}

}  // namespace Engine
