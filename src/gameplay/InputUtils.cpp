/*
 * Answers from the current scene and the windows manager at the moment of the call and keeps no
 * state; a missing scene or manager gives false.
 */
#include "gameplay/InputUtils.h"

#include "base/ui/WindowsManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace Checkpoint {

bool InputUtils::IsPointerUnderUI() {
    Engine::Scene* scene = Engine::Scene::Current();
    return scene && Engine::PointerEvents::IsPointerOverElement(*scene);
}

bool InputUtils::IsDeskCovered() {
    BaseModule::Windows::WindowsManager* manager = BaseModule::Windows::WindowsManager::Instance();
    if (!manager)
        return false;
    std::vector<BaseModule::Windows::Window*> open = manager->OpenWindows();
    // Only the last window listed counts, so a pop-up followed by a plain window gives false.
    return !open.empty() && open.back()->isPopup;
}

}  // namespace Checkpoint
