#include "base/tools/VibroController.h"

#include "engine/device/Application.h"

namespace BaseModule::Tools {

namespace {
bool g_enabled = true;
}

void VibroController::Vibrate(int milliseconds) {
    if (!g_enabled)
        return;
    Engine::Application::Vibrate(milliseconds);
}

void VibroController::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool VibroController::Enabled() {
    return g_enabled;
}

}  // namespace BaseModule::Tools
