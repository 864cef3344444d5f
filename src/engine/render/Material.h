#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

/// How a drawing is laid over what is already on the screen.
enum class BlendMode : int32_t { Alpha, Additive };

inline constexpr EnumName kBlendModeNames[] = {{"Alpha", 0}, {"Additive", 1}};
static_assert(NamesEveryEnumerator<BlendMode>(kBlendModeNames),
              "kBlendModeNames must name each BlendMode in value order");

template <>
struct EnumNames<BlendMode> {
    static constexpr std::span<const EnumName> names = kBlendModeNames;
};

/// How something is drawn: a colour, a blend mode, textures by property name ("_MainTex" is the one
/// drawn) and shader tags. Tags decide which objects a camera with a replacement look draws (see
/// Camera::SetReplacementShader). Materials are shared: changing one changes every user.
class Material {
public:
    static constexpr std::string_view AssetKind = "Material";
    static constexpr std::string_view kMainTexture = "_MainTex";

    explicit Material(std::string name = "Material") : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    /// Replaces the texture of a property; none removes it.
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    /// The texture of a property, or none.
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    const Texture* MainTexture() const;

    void SetShaderTag(std::string_view key, std::string value);
    /// The tag's value, or an empty string when the material has no such tag.
    std::string_view ShaderTag(std::string_view key) const;

    Color color;
    BlendMode blend = BlendMode::Alpha;

private:
    std::string _name;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> _textures;  // a handful: a list is quickest
    std::vector<std::pair<std::string, std::string>> _tags;
};

}  // namespace Engine
