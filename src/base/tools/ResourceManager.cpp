#include "base/tools/ResourceManager.h"

#include <cctype>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Tools {

namespace {
Engine::Ref<ResourceManager> g_instance;
}

ResourceManager* ResourceManager::Instance() {
    return g_instance.Get();
}

std::string ResourceManager::ToKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void ResourceManager::AddSprite(std::string_view name, Engine::Object& sprite) {
    auto [it, added] = _sprites.emplace(ToKey(name), Engine::RefBase(&sprite));
    if (!added)
        throw std::invalid_argument("Two sprites are named '" + it->first + "' ignoring letter case");
}

Engine::Object* ResourceManager::GetSprite(std::string_view name) const {
    std::string key = ToKey(name);
    auto it = _sprites.find(key);
    if (it != _sprites.end())
        if (Engine::Object* sprite = it->second.GetObject())
            return sprite;
    Engine::Log::Warning("Can`t find sprite with key: " + key);
    return nullptr;
}

void ResourceManager::OnCreate() {
    g_instance = this;
    if (Engine::Scene* scene = Owner().GetScene())
        scene->KeepAcrossLoads(Owner());
}

}  // namespace BaseModule::Tools
