/*
 * Holds the joined toggles as handles in joining order and enforces one choice among them. The
 * toggles do the switching themselves: the group calls their setters, and they call back into
 * AnyTogglesOn and NotifyToggleOn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace Engine {

void ToggleGroup::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "allowSwitchOff", allowSwitchOff);
}

bool ToggleGroup::AnyTogglesOn() const {
    std::vector<Toggle*> toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    bool allowed = allowSwitchOff;
    // Without this, the last toggle switched off would find none on and switch itself back on.
    allowSwitchOff = true;
    for (const Ref<Toggle>& toggle : std::vector<Ref<Toggle>>(_toggles))
        if (toggle)
            toggle->SetIsOn(false);
    allowSwitchOff = allowed;
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> alive;
    for (const Ref<Toggle>& toggle : _toggles)
        if (toggle)
            alive.push_back(toggle.Get());
    return alive;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [](const Ref<Toggle>& joined) { return !joined; });
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles, [&toggle](const Ref<Toggle>& joined) { return !joined || joined == &toggle; });
}

// The given toggle must already read as on. Each other toggle, while switching off, asks
// AnyTogglesOn, and without allowSwitchOff a group with none on would make it stay on.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Over a copy of handles: a listener may destroy toggles or make new ones join.
    for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(_toggles)) {
        if (!other || other == &toggle)
            continue;
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::OnStart() {
    std::vector<Toggle*> toggles = Toggles();
    if (toggles.empty())
        return;
    if (!allowSwitchOff && !AnyTogglesOn()) {
        toggles.front()->SetIsOn(true);
        return;
    }
    // More than one on (as designed, or joined before the group was active): the first one stays on.
    auto first =
        std::find_if(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
    // The front one is the earliest joined: with toggles off, on, on, the second stays on and the
    // third goes off.
    if (first != toggles.end())
        NotifyToggleOn(**first);
}

}  // namespace Engine
