#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class ImageLoader;
class Material;
class Mesh;
class Resources;
class Sprite;

/// Designer-named assets from the resource folder, loaded on first use and then shared:
/// - sprites: "sprites/<name>.svg" or "sprites/<name>.png", the whole image, pivot at the centre,
///   100 design pixels per world unit;
/// - materials: "materials/<name>.json", {"color", "blend": "Alpha"|"Additive",
///   "textures": [{"property": "_MainTex", "sprite": "<sprite>"}], "tags": [{"key", "value"}]};
/// - meshes: "Quad", a unit square (other meshes are made by code).
/// Files name assets in asset fields; they come from the current library.
class AssetLibrary {
public:
    /// The current engine context's; throws std::logic_error when it has none.
    static AssetLibrary& Current();
    static bool HasCurrent();

    AssetLibrary(const Resources& resources, ImageLoader& images);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    /// Each throws LoadError when there is no such asset or its file is broken.
    std::shared_ptr<Sprite> GetSprite(std::string_view name);
    std::shared_ptr<Material> GetMaterial(std::string_view name);
    std::shared_ptr<Mesh> GetMesh(std::string_view name);
    /// By asset kind ("Sprite", "Material", "Mesh"), for asset fields.
    std::shared_ptr<void> Find(std::string_view kind, std::string_view name);

    /// Reads every sprite and material loaded so far again from disk; what is drawn already keeps
    /// the old ones until it is built again. A file that no longer loads is one error line, and its
    /// old asset stays in use. Returns how many assets were kept as they were.
    int ReloadFromDisk();

private:
    std::shared_ptr<Sprite> LoadSprite(std::string_view name);
    std::shared_ptr<Material> LoadMaterial(std::string_view name);

    const Resources& _resources;
    ImageLoader& _images;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> _materials;
    std::shared_ptr<Mesh> _quad;
};

}  // namespace Engine
