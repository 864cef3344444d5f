#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Checkpoint::Windows {

/// The lobby's gear: opens the settings pop-up. It sits on the button it listens to, so the lobby's
/// own screen needs to know nothing of the settings.
class SettingsButton : public Engine::Component {
    ENGINE_COMPONENT(SettingsButton)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<Engine::Button> button;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ButtonOnClick();
};

}  // namespace Checkpoint::Windows
