#pragma once

#include <cstdint>

#include "base/ui/WindowsManager.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Checkpoint {

/// Starts everything: display timing, the shared random generator, the vibration flag of the base
/// library, and the first screen.
class ApplicationController : public Engine::Component {
    ENGINE_COMPONENT(ApplicationController)
public:
    /// Every launch draws the same sequence from the shared generator.
    static constexpr uint32_t kRandomSeed = 31231242;

    void VisitFields(Engine::FieldVisitor& visitor);

    int32_t frameRate = 60;
    Engine::Ref<BaseModule::Windows::WindowsManager> windowsManager;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Checkpoint
