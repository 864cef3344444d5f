#include "base/tools/VibroController.h"

#include "data/Storage.h"
#include "engine/device/Application.h"

namespace BaseModule::Tools {

void VibroController::Vibrate(int milliseconds) {
    if (!Checkpoint::Storage::VibroEnabled())
        return;
    Engine::Application::Vibrate(milliseconds);
}

}  // namespace BaseModule::Tools
