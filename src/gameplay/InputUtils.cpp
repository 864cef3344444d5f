#include "gameplay/InputUtils.h"

#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"

namespace Checkpoint {

bool InputUtils::IsPointerUnderUI() {
    Engine::Scene* scene = Engine::Scene::Current();
    return scene && Engine::PointerEvents::IsPointerOverElement(*scene);
}

}  // namespace Checkpoint
