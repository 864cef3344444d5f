#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace BaseModule::Tools {

/// The game's sprites by name, ignoring letter case: store icons are named after the items
/// ("OfficerUniform3" finds officeruniform3) and passport photos after the passengers.
class ResourceManager : public Engine::Component {
    ENGINE_COMPONENT(ResourceManager)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// The manager created last, or nullptr.
    static ResourceManager* Instance();

    /// The sprite with that name in any letter case, or none with a warning.
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view name) const;

    /// The lower-case form both the keys and the requested names are compared in.
    static std::string ToKey(std::string_view name);

    std::vector<std::shared_ptr<Engine::Sprite>> spites;

protected:
    /// Builds the map, then becomes Instance and is kept across scene loads. Two sprites whose names
    /// differ only in letter case stop it with an exception before it becomes Instance.
    void OnCreate() override;

private:
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> _sprites;
};

}  // namespace BaseModule::Tools
