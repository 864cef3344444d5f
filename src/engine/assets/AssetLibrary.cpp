/*
 * Loads sprites and materials by name on first request and hands out the same shared object
 * afterwards. The Get methods are the cache; the Load methods behind them read the files and build
 * a new object each time. Materials take their textures through GetSprite, so loading one can fill
 * the sprite cache too. A load that throws caches nothing under that name, and the next request
 * tries again.
 */
#include "engine/assets/AssetLibrary.h"

#include <stdexcept>
#include <vector>

#include "engine/assets/ImageLoader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace Engine {

AssetLibrary& AssetLibrary::Current() {
    return EngineContext::Current().Required(EngineContext::Current().assets, "asset library");
}

bool AssetLibrary::HasCurrent() {
    // Existence is tested first, so the context is only asked for when there is one.
    return EngineContext::Exists() && EngineContext::Current().assets != nullptr;
}

namespace {
struct TextureEntry {
    std::string property;
    std::string sprite;
    void VisitFields(FieldVisitor& visitor) {
        Field(visitor, "property", property);
        Field(visitor, "sprite", sprite);
    }
};

struct TagEntry {
    std::string key;
    std::string value;
    void VisitFields(FieldVisitor& visitor) {
        Field(visitor, "key", key);
        Field(visitor, "value", value);
    }
};

// Mirrors the JSON of a material file; LoadMaterial fills it and copies the values into a
// Material.
struct MaterialFile {
    Color color;
    BlendMode blend = BlendMode::Alpha;
    std::vector<TextureEntry> textures;
    std::vector<TagEntry> tags;
    void VisitFields(FieldVisitor& visitor) {
        Field(visitor, "color", color);
        Field(visitor, "blend", blend);
        Field(visitor, "textures", textures);
        Field(visitor, "tags", tags);
    }
};
}  // namespace

// Both arguments are kept as references, so they must outlive the library.
AssetLibrary::AssetLibrary(const Resources& resources, ImageLoader& images)
    : _resources(resources), _images(images) {}

AssetLibrary::~AssetLibrary() {
    EngineContext::Unhook(this);
}

std::shared_ptr<Sprite> AssetLibrary::GetSprite(std::string_view name) {
    if (auto it = _sprites.find(name); it != _sprites.end())
        return it->second;
    std::shared_ptr<Sprite> sprite = LoadSprite(name);
    _sprites.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<Sprite> AssetLibrary::LoadSprite(std::string_view name) {
    std::string file;
    // The order decides: when both files exist, the .svg is used.
    for (const char* ending : {".svg", ".png"}) {
        std::string candidate = "sprites/" + std::string(name) + ending;
        if (_resources.Exists(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty())
        throw LoadError("no sprite '" + std::string(name) + "' (sprites/" + std::string(name) +
                        ".svg or .png)");
    LoadedImage image = _images.Load(_resources.Root() / file);
    // The design size gives the world size, whatever the rasterising scale.
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit * image.pixelsPerDesignPixel;
    return Sprite::Create(std::move(image.texture), {0.5f, 0.5f}, pixelsPerUnit, std::string(name));
}

int AssetLibrary::ReloadFromDisk() {
    int kept = 0;
    // The pointer is assigned only after the load has succeeded, so a LoadError leaves the entry
    // as it was. Other exceptions pass through and end the reload. Replacing the pointer does not
    // change the old object, which lives on while others hold it.
    auto reload = [&kept](auto& assets, auto load) {
        for (auto& [name, asset] : assets) {
            try {
                asset = load(name);
            } catch (const LoadError& error) {
                Log::Error(std::string(error.what()) + " (kept as it was)");
                ++kept;
            }
        }
    };
    // Sprites first: materials take their textures from them.
    reload(_sprites, [this](const std::string& name) { return LoadSprite(name); });
    // GetSprite may add to _sprites during this pass, which does not disturb the loop, as it runs
    // over _materials. A sprite that failed above still supplies its old texture.
    reload(_materials, [this](const std::string& name) { return LoadMaterial(name); });
    return kept;
}

std::shared_ptr<Material> AssetLibrary::GetMaterial(std::string_view name) {
    if (auto it = _materials.find(name); it != _materials.end())
        return it->second;
    std::shared_ptr<Material> material = LoadMaterial(name);
    _materials.emplace(std::string(name), material);
    return material;
}

std::shared_ptr<Material> AssetLibrary::LoadMaterial(std::string_view name) {
    std::string path = "materials/" + std::string(name);
    // The ending is added for this check only; LoadConfig takes the path without it.
    if (!_resources.Exists(path + ".json"))
        throw LoadError("no material '" + std::string(name) + "' (" + path + ".json)");
    MaterialFile file;
    _resources.LoadConfig(path, file);
    auto material = std::make_shared<Material>(std::string(name));
    material->color = file.color;
    material->blend = file.blend;
    // A missing sprite throws here, so the material fails as a whole instead of being cached with
    // a texture left out.
    for (const TextureEntry& entry : file.textures)
        material->SetTexture(entry.property, GetSprite(entry.sprite)->GetTexture());
    for (const TagEntry& entry : file.tags)
        material->SetShaderTag(entry.key, entry.value);
    return material;
}

std::shared_ptr<Mesh> AssetLibrary::GetMesh(std::string_view name) {
    if (name != "Quad")
        throw LoadError("no mesh '" + std::string(name) + "' (the built-in mesh is \"Quad\")");
    if (!_quad)
        _quad = Mesh::Quad();
    return _quad;
}

// The returned pointer shares ownership but has lost its type, so the caller must cast it back to
// the type that belongs to `kind`.
std::shared_ptr<void> AssetLibrary::Find(std::string_view kind, std::string_view name) {
    if (kind == Sprite::AssetKind)
        return GetSprite(name);
    if (kind == Material::AssetKind)
        return GetMaterial(name);
    if (kind == Mesh::AssetKind)
        return GetMesh(name);
    throw LoadError("unknown kind of asset '" + std::string(kind) + "'");
}

}  // namespace Engine
