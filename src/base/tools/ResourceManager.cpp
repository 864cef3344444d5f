/*
 * Keeps a lookup of sprites under lower-cased names. On creation the listed sprites are indexed,
 * and only then does the component register itself and ask its scene to keep its object. Lookups
 * pass the requested name through the same ToKey, so both sides compare alike.
 */
#include "base/tools/ResourceManager.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Tools {

void ResourceManager::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "spites", spites);
}

ResourceManager* ResourceManager::Instance() {
    return Engine::EngineContext::Current().Unique().Get<ResourceManager>();
}

std::string ResourceManager::ToKey(std::string_view name) {
    std::string key(name);
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char for bytes above 127.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

std::shared_ptr<Engine::Sprite> ResourceManager::GetSprite(std::string_view name) const {
    std::string key = ToKey(name);
    auto it = _sprites.find(key);
    if (it != _sprites.end() && it->second)
        return it->second;
    Engine::Log::Warning("Can`t find sprite with key: " + key);
    return nullptr;
}

void ResourceManager::OnCreate() {
    for (const std::shared_ptr<Engine::Sprite>& sprite : spites) {
        if (!sprite)
            continue;
        // emplace keeps the first entry on a clash, so with "Icon" and "icon" the message names
        // the stored key, icon.
        auto [it, added] = _sprites.emplace(ToKey(sprite->Name()), sprite);
        if (!added)
            throw std::invalid_argument("Two sprites are named '" + it->first + "' ignoring letter case");
    }
    Engine::EngineContext::Current().Unique().Register(*this);
    if (Engine::Scene* scene = Owner().GetScene())
        scene->KeepAcrossLoads(Owner());
}

}  // namespace BaseModule::Tools
