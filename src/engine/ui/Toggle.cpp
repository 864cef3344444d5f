/*
 * Keeps a toggle's state, its mark and its group in agreement. A click or a setter ends in Set,
 * which lets the group switch the other toggles off or refuse a switch-off, and only then updates
 * the mark and raises the change.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "interactable", interactable);
    Field(visitor, "isOn", isOn);
    Field(visitor, "graphic", graphic);
    Field(visitor, "group", group);
}

void Toggle::OnCreate() {
    ToggleGroup* joined = group.Get();
    // SetGroup leaves the group held in this field before joining, but at creation the field names
    // a group not joined yet.
    group = nullptr;
    SetGroup(joined);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* current = group.Get())
        current->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* current = group.Get())
        current->UnregisterToggle(*this);
    group = value;
    if (!value)
        return;
    value->RegisterToggle(*this);
    if (isOn && GroupApplies())
        value->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (interactable && IsActiveAndEnabled())
        SetIsOn(!isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value)
        return;
    // Written before the group is asked, because AnyTogglesOn reads this same field: with the last
    // one switched off it answers false, and without allowSwitchOff the branch below turns the
    // toggle on again.
    isOn = value;
    Ref<Toggle> self(this);
    ToggleGroup* current = group.Get();
    if (current && GroupApplies() && (isOn || (!current->AnyTogglesOn() && !current->allowSwitchOff))) {
        isOn = true;
        current->NotifyToggleOn(*this, notify);
        if (!self)
            return;  // a listener of another toggle destroyed this one
    }
    ShowGraphic();
    if (notify)
        onValueChanged.Raise(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get())
        mark->Owner().SetActive(isOn);
}

bool Toggle::GroupApplies() const {
    ToggleGroup* current = group.Get();
    return current && current->IsActiveAndEnabled() && IsActiveAndEnabled();
}

}  // namespace Engine
