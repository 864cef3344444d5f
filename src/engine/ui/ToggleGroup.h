#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on: switching one on switches the others off, each raising its
/// own change. Without `allowSwitchOff` the one that is on cannot be switched off by clicking it, and
/// before the first frame the group makes sure one is on (the first joined, if none was).
class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    void VisitFields(FieldVisitor& visitor);

    bool AnyTogglesOn() const;
    /// Switches every toggle off, whatever `allowSwitchOff` says, raising each one's change.
    void SetAllTogglesOff();
    /// The toggles that have joined and still exist, in the order they joined.
    std::vector<Toggle*> Toggles() const;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Switches every other toggle off, raising their changes when `notify`.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);

    bool allowSwitchOff = false;

protected:
    void OnStart() override;

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
