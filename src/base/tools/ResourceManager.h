#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace BaseModule::Tools {

/// The game's sprites by name, ignoring letter case: store icons are named after the items
/// ("OfficerUniform3" finds officeruniform3) and passport photos after the passengers.
///
/// Sprites are held as weak handles to engine objects; until the render layer gives sprites a designer
/// field of their own, whoever loads them hands them in with AddSprite.
class ResourceManager : public Engine::Component {
    ENGINE_COMPONENT(ResourceManager)
public:
    /// The manager created last, or nullptr.
    static ResourceManager* Instance();

    /// Keeps `sprite` under `name`; throws std::invalid_argument when another sprite has that name in any
    /// letter case.
    void AddSprite(std::string_view name, Engine::Object& sprite);

    /// The sprite with that name in any letter case, or nullptr with a warning when there is none or it
    /// no longer exists.
    Engine::Object* GetSprite(std::string_view name) const;

    /// The lower-case form both the keys and the requested names are compared in.
    static std::string ToKey(std::string_view name);

protected:
    /// Becomes Instance and is kept across scene loads.
    void OnCreate() override;

private:
    std::map<std::string, Engine::RefBase, std::less<>> _sprites;
};

}  // namespace BaseModule::Tools
