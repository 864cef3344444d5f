#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "catalogue/ObjectSet.h"
#include "catalogue/ObjectsType.h"

namespace Checkpoint {

namespace detail {
using enum ObjectsType;
inline constexpr ObjectsType kDesktops[] = {Desktop1, Desktop2, Desktop3, Desktop4};
inline constexpr ObjectsType kDetectors[] = {Detector1, Detector2, Detector3, Detector4};
inline constexpr ObjectsType kHats[] = {OfficeHat1, OfficeHat2, OfficeHat3, OfficeHat4, OfficeHat5};
inline constexpr ObjectsType kUniforms[] = {OfficerUniform1, OfficerUniform2, OfficerUniform3,
                                            OfficerUniform4, OfficerUniform5};
// The default glasses come first, although their value is the last.
inline constexpr ObjectsType kGlasses[] = {OfficerAccessories0, OfficerAccessories1, OfficerAccessories2,
                                           OfficerAccessories3, OfficerAccessories4};
}  // namespace detail

/// The catalogue of looks: one template per item, copied under whatever holder shows it (the desk and
/// detector of the lobby and the checkpoint, the officer's body, hat and glasses). The copy belongs to the
/// holder; whoever replaces it destroys it.
class ObjectsFactory : public Engine::Component {
    ENGINE_COMPONENT(ObjectsFactory)
public:
    /// The categories, each starting with its default; the store shows its entries in this order.
    static constexpr std::span<const ObjectsType> Desktops = detail::kDesktops;
    static constexpr std::span<const ObjectsType> Detectors = detail::kDetectors;
    static constexpr std::span<const ObjectsType> Hats = detail::kHats;
    static constexpr std::span<const ObjectsType> Uniforms = detail::kUniforms;
    static constexpr std::span<const ObjectsType> Glasses = detail::kGlasses;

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
