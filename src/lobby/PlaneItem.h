#pragma once

#include <functional>

#include "catalogue/PlaneConfig.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Checkpoint::Lobby {

/// An entry for one plane: its name, reward and passenger ranges, and an apply button. Every day is
/// played with the same plane, so the lobby keeps its choose-plane pop-up without entries.
class PlaneItem : public Engine::Component {
    ENGINE_COMPONENT(PlaneItem)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    void Initialize(const Checkpoint::PlaneConfig& planeConfig, std::function<void()> onClick);
    const Checkpoint::PlaneConfig& PlaneConfig() const { return _planeConfig; }

    Engine::Ref<Engine::Text> name;
    Engine::Ref<Engine::Text> rewardText;
    Engine::Ref<Engine::Text> passengersText;
    Engine::Ref<Engine::Button> applyButton;

protected:
    void OnCreate() override;

private:
    void ApplyButtonOnClick();

    Checkpoint::PlaneConfig _planeConfig;
    std::function<void()> _onClick;
};

}  // namespace Checkpoint::Lobby
