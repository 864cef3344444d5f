/*
 * Keeps textures and shader tags as lists searched from the front by exact name. Setting a name
 * that exists overwrites its entry, so no name occurs twice and the first match is the only one.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    auto it = std::find_if(_textures.begin(), _textures.end(),
                           [&](const auto& entry) { return entry.first == property; });
    // Null removes the entry, so the list holds no null textures; for an unknown property nothing
    // happens.
    if (!texture) {
        if (it != _textures.end())
            _textures.erase(it);
        return;
    }
    if (it != _textures.end())
        it->second = std::move(texture);
    else
        _textures.emplace_back(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    for (const auto& [name, texture] : _textures)
        if (name == property)
            return texture;
    return nullptr;
}

const Texture* Material::MainTexture() const {
    for (const auto& [name, texture] : _textures)
        if (name == kMainTexture)
            return texture.get();
    return nullptr;
}

void Material::SetShaderTag(std::string_view key, std::string value) {
    for (auto& [name, tag] : _tags) {
        if (name == key) {
            tag = std::move(value);
            return;
        }
    }
    _tags.emplace_back(std::string(key), std::move(value));
}

// The view points into the stored string, so a later SetShaderTag() can leave it dangling.
std::string_view Material::ShaderTag(std::string_view key) const {
    for (const auto& [name, tag] : _tags)
        if (name == key)
            return tag;
    return {};
}

}  // namespace Engine
