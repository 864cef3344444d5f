#include "engine/scene/Instantiate.h"

#include <stdexcept>

namespace Engine {

GameObject* detail::PlaceCopy(std::unique_ptr<GameObject> copy, GameObject* parent) {
    ObjectId id = copy->Id();
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        Scene* scene = Scene::Current();
        if (!scene)
            throw std::logic_error("Cannot copy '" + copy->Name() + "' without a scene to put it in");
        scene->AddRoot(std::move(copy));
    }
    // The creation hooks ran inside; they may have destroyed the copy at once.
    return static_cast<GameObject*>(Object::Find(id));
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    return detail::PlaceCopy(CopyTree(original), parent);
}

}  // namespace Engine
