#pragma once

#include <map>
#include <vector>

#include "catalogue/ObjectSet.h"
#include "catalogue/ObjectsType.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// The catalogue of looks: one template per item, copied under whatever holder shows it (the desk and
/// detector of the lobby and the checkpoint, the officer's body, hat and glasses). The copy belongs to the
/// holder; whoever replaces it destroys it.
class ObjectsFactory : public Engine::Component {
    ENGINE_COMPONENT(ObjectsFactory)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// A copy of the item's template as the last child of `parent` (a scene root when nullptr), keeping
    /// the template's local placement; nullptr when the catalogue has no template for it.
    Engine::GameObject* CreateObject(ObjectsType type, Engine::GameObject* parent) const;

    std::vector<ObjectSet> desktops;
    std::vector<ObjectSet> detectors;
    std::vector<ObjectSet> hats;
    std::vector<ObjectSet> accessories;  // glasses
    std::vector<ObjectSet> uniforms;

protected:
    /// Builds the template map; an item listed twice throws std::invalid_argument and leaves it empty.
    void OnCreate() override;

private:
    std::map<ObjectsType, Engine::TemplateRef<Engine::GameObject>> _templates;
};

}  // namespace Checkpoint
