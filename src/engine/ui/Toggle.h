#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Engine {

class Graphic;
class ToggleGroup;

/// An on/off widget: a click on its element flips it. `graphic` (the check mark) is shown, its object
/// active, exactly while the toggle is on. A toggle whose `group` is set joins that group when it is
/// created; in a group, switching one toggle on switches the others off.
///
/// When onValueChanged is raised, and with what:
///
/// | change                                                   | isOn        | onValueChanged            |
/// |----------------------------------------------------------|-------------|---------------------------|
/// | click, or SetIsOn(v) with v different from IsOn()        | v           | raised with v             |
/// | SetIsOn(v) with v equal to IsOn()                        | unchanged   | not raised                |
/// | SetIsOnWithoutNotify(v)                                  | v           | not raised                |
/// | click while not interactable, inactive or disabled       | unchanged   | not raised                |
/// | another toggle of the group switched on (SetIsOn, click) | false       | raised with false, before |
/// |                                                          |             | the other's own true      |
/// | switched off while the only one on in a group without    | stays true  | raised with true: the     |
/// | allowSwitchOff                                           |             | attempt counts as a change|
///
/// The group rules apply while both the toggle and the group are active and enabled.
class Toggle : public Component, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    void VisitFields(FieldVisitor& visitor);

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    /// Leaves the current group (if any) and joins `value` (may be none), for toggles made by code.
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(const PointerEventData& eventData) override;

    bool interactable = true;
    bool isOn = false;  // the initial state; read it through IsOn()
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;  // read at creation; SetGroup changes it later

    Event<bool> onValueChanged;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic();
    bool GroupApplies() const;
};

}  // namespace Engine
