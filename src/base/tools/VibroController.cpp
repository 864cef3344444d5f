#include "base/tools/VibroController.h"

#include <utility>

#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"

namespace BaseModule::Tools {

namespace {
/// Whether vibrating is switched on, as the game told this run.
struct VibroFlag {
    std::function<bool()> isEnabled;
};

std::function<bool()>& Flag() {
    return Engine::EngineContext::Current().Services().Get<VibroFlag>().isEnabled;
}
}  // namespace

void VibroController::Vibrate(int milliseconds) {
    if (!Enabled())
        return;
    Engine::Application::Vibrate(milliseconds);
}

void VibroController::SetFlag(std::function<bool()> isEnabled) {
    Flag() = std::move(isEnabled);
}

bool VibroController::Enabled() {
    return !Flag() || Flag()();
}

}  // namespace BaseModule::Tools
