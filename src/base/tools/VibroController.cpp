#include "base/tools/VibroController.h"

#include <utility>

#include "engine/device/Application.h"

namespace BaseModule::Tools {

namespace {
std::function<bool()>& Flag() {
    static std::function<bool()> flag;
    return flag;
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
