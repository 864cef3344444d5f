#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Texture.h"

namespace Engine {

/// A region of a texture drawn as one picture.
///
/// - texture rectangle: the region, in texture pixels (origin at the bottom left);
/// - pivot: the point of the region placed at the object's position, as a fraction of the region
///   ((0.5, 0.5) is the centre);
/// - pixels per unit: how many texture pixels make one world unit.
class Sprite {
public:
    static constexpr std::string_view AssetKind = "Sprite";
    static constexpr float kDefaultPixelsPerUnit = 100;

    /// Throws std::invalid_argument if the rectangle leaves the texture or the pixels per unit are not
    /// positive.
    Sprite(std::shared_ptr<Texture> texture, Rect textureRect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    /// A sprite showing the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Rect TextureRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const std::string& Name() const { return _name; }

    /// The size in world units.
    Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    /// The region as texture coordinates from 0 to 1 (y up).
    Rect UvRect() const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
    std::string _name;
};

}  // namespace Engine
