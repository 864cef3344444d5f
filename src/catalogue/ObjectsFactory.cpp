/*
 * Merges the five lists of looks into one map by item when the component is created, then copies
 * the matching template on request, so CreateObject gives nullptr until OnCreate has run.
 */
#include "catalogue/ObjectsFactory.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/scene/Instantiate.h"

namespace Checkpoint {

void ObjectsFactory::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "desktops", desktops);
    Engine::Field(visitor, "detectors", detectors);
    Engine::Field(visitor, "hats", hats);
    Engine::Field(visitor, "accessories", accessories);
    Engine::Field(visitor, "uniforms", uniforms);
}

void ObjectsFactory::OnCreate() {
    std::map<ObjectsType, Engine::TemplateRef<Engine::GameObject>> templates;
    for (const auto* sets : {&desktops, &detectors, &hats, &accessories, &uniforms}) {
        for (const ObjectSet& set : *sets) {
            // An item must be unique across all five lists together: Desktop1 under both desktops
            // and hats throws as well.
            if (!templates.emplace(set.type, set.go).second)
                throw std::invalid_argument(Engine::Format("Item {0} has more than one look in the catalogue",
                                                           ObjectsTypeName(set.type)));
        }
    }
    _templates = std::move(templates);
}

Engine::GameObject* ObjectsFactory::CreateObject(ObjectsType type, Engine::GameObject* parent) const {
    auto it = _templates.find(type);
    // An item listed with no template set is treated like one that is not listed.
    if (it == _templates.end() || !it->second)
        return nullptr;
    return Engine::Instantiate(*it->second, parent);
}

}  // namespace Checkpoint
