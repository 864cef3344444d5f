/*
 * Shows one plane's name and ranges, and passes a click on the apply button to the callback given
 * to Initialize.
 */
#include "lobby/PlaneItem.h"

#include "engine/core/Format.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint::Lobby {

void PlaneItem::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "name", name);
    Engine::Field(visitor, "rewardText", rewardText);
    Engine::Field(visitor, "passengersText", passengersText);
    Engine::Field(visitor, "applyButton", applyButton);
}

void PlaneItem::OnCreate() {
    if (Engine::Button* button = applyButton.Get())
        button->onClick.Add(this, &PlaneItem::ApplyButtonOnClick);
}

// Keeps its own copy of the config and takes over the callback, so a second call replaces both.
// Ranges are written as bare numbers: 10 to 20 becomes "10-20".
void PlaneItem::Initialize(const Checkpoint::PlaneConfig& planeConfig, std::function<void()> onClick) {
    _planeConfig = planeConfig;
    _onClick = std::move(onClick);
    if (Engine::Text* label = name.Get())
        label->text = planeConfig.name;
    if (Engine::Text* label = rewardText.Get())
        label->text = Engine::Format("{0}-{1}", planeConfig.rewardsRange.min, planeConfig.rewardsRange.max);
    if (Engine::Text* label = passengersText.Get())
        label->text =
            Engine::Format("{0}-{1}", planeConfig.passenersRange.min, planeConfig.passenersRange.max);
}

void PlaneItem::ApplyButtonOnClick() {
    // Calling an empty std::function throws, so a click before Initialize, or with no callback
    // given, is dropped.
    if (_onClick)
        _onClick();
}

}  // namespace Checkpoint::Lobby
