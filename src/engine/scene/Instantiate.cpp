#include "engine/scene/Instantiate.h"

#include <stdexcept>

namespace Engine {

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = CopyTree(original);
    if (parent) return parent->AdoptChild(std::move(copy));
    Scene* scene = Scene::Current();
    if (!scene) throw std::logic_error("Cannot copy '" + original.Name() + "' without a scene to put it in");
    return scene->AddRoot(std::move(copy));
}

}  // namespace Engine
